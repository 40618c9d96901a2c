#include "service/shapes.h"

#include <vector>

#include "net/remote.h"
#include "text/gbk.h"

namespace nw::service {
namespace {

enum class Kind { Word, Number, Literal, Equals };

struct Token {
  Kind kind;
  std::string text;  // a word in lower case; a literal's value
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || IsDigit(c); }

std::optional<std::vector<Token>> Tokenize(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c == '=') {
      out.push_back({Kind::Equals, "="});
      ++i;
    } else if (IsDigit(c)) {
      std::size_t from = i;
      while (i < s.size() && IsDigit(s[i])) ++i;
      if (i - from > 9 || (i < s.size() && IsWordChar(s[i]))) return std::nullopt;
      out.push_back({Kind::Number, std::string(s.substr(from, i - from))});
    } else if (IsWordChar(c)) {
      std::string w;
      while (i < s.size() && IsWordChar(s[i])) {
        char d = s[i++];
        w.push_back(d >= 'A' && d <= 'Z' ? static_cast<char>(d + 32) : d);
      }
      out.push_back({Kind::Word, std::move(w)});
    } else if (c == '\'') {
      // A quoted literal; '' stands for one quote. Walked by characters so a trail byte is never
      // taken for a quote.
      std::string v;
      ++i;
      for (;;) {
        if (i >= s.size()) return std::nullopt;
        if (IsLeadByte(static_cast<unsigned char>(s[i]))) {
          if (i + 1 >= s.size()) return std::nullopt;
          v.append(s.substr(i, 2));
          i += 2;
        } else if (s[i] == '\'') {
          if (i + 1 < s.size() && s[i + 1] == '\'') {
            v.push_back('\'');
            i += 2;
          } else {
            ++i;
            break;
          }
        } else if (s[i] == '\0') {
          return std::nullopt;
        } else {
          v.push_back(s[i++]);
        }
        if (v.size() > kMaxLiteralBytes) return std::nullopt;
      }
      out.push_back({Kind::Literal, std::move(v)});
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// Matches tokens against a pattern: "w:name" a word, "n" a number, "s" a literal, "=".
bool Matches(const std::vector<Token>& t, std::initializer_list<std::string_view> pattern,
             std::vector<const Token*>& values) {
  if (t.size() != pattern.size()) return false;
  values.clear();
  std::size_t i = 0;
  for (std::string_view p : pattern) {
    const Token& tok = t[i++];
    if (p == "=") {
      if (tok.kind != Kind::Equals) return false;
    } else if (p == "n") {
      if (tok.kind != Kind::Number) return false;
      values.push_back(&tok);
    } else if (p == "s") {
      if (tok.kind != Kind::Literal) return false;
      values.push_back(&tok);
    } else if (tok.kind != Kind::Word || tok.text != p.substr(2)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<ParsedQuery> ParseQuery(std::string_view gbk) {
  auto tokens = Tokenize(gbk);
  if (!tokens) return std::nullopt;
  const auto& t = *tokens;
  std::vector<const Token*> v;
  ParsedQuery q{};
  if (Matches(t, {"w:select", "w:zuo", "w:from", "w:zuo", "w:where", "w:n_id", "=", "n"}, v)) {
    q.shape = Shape::PoetNamesOfDynasty;
    q.first = std::stoll(v[0]->text);
  } else if (Matches(t, {"w:select", "w:z_id", "w:from", "w:zuo", "w:where", "w:n_id", "=", "n"}, v)) {
    q.shape = Shape::PoetIdsOfDynasty;
    q.first = std::stoll(v[0]->text);
  } else if (Matches(t,
                     {"w:select", "w:title", "w:from", "w:poem", "w:where", "w:id1", "=", "n", "w:and",
                      "w:id2", "=", "n"},
                     v)) {
    q.shape = Shape::TitlesOfPoet;
    q.first = std::stoll(v[0]->text);
    q.second = std::stoll(v[1]->text);
  } else if (Matches(t, {"w:select", "w:content", "w:from", "w:poem", "w:where", "w:title", "w:like", "s"},
                     v)) {
    q.shape = Shape::ContentOfTitle;
    q.text = v[0]->text;
  } else if (Matches(t, {"w:select", "w:zhuangtai", "w:from", "w:sys", "w:where", "w:gongneng", "=", "s"},
                     v)) {
    q.shape = Shape::SysValue;
    q.text = v[0]->text;
  } else if (Matches(t,
                     {"w:select", "w:content", "w:from", "w:poem", "w:where", "w:title", "=", "s", "w:and",
                      "w:id1", "=", "n", "w:and", "w:id2", "=", "n"},
                     v)) {
    q.shape = Shape::ContentOfPoem;
    q.text = v[0]->text;
    q.first = std::stoll(v[1]->text);
    q.second = std::stoll(v[2]->text);
  } else {
    return std::nullopt;
  }
  return q;
}

std::string_view StripTimestamp(std::string_view query) {
  // Only the prefix the program writes: digits and colons, then the mark.
  std::size_t mark = query.find(net::kTimestampMark);
  if (mark == std::string_view::npos || mark == 0 || mark > 8) return query;
  for (std::size_t i = 0; i < mark; ++i)
    if (!IsDigit(query[i]) && query[i] != ':') return query;
  return query.substr(mark + net::kTimestampMark.size());
}

}  // namespace nw::service
