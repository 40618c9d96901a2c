#include "net/source_lines.h"

#include "net/http.h"
#include "text/gbk.h"

namespace nw::net {
namespace {

// A reader for the one JSON shape the service writes: objects, arrays and strings.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  bool Eat(char c) {
    Space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool AtEnd() {
    Space();
    return i_ == s_.size();
  }

  std::optional<std::string> String() {
    if (!Eat('"')) return std::nullopt;
    std::string out;
    while (i_ < s_.size()) {
      char c = s_[i_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return std::nullopt;
      switch (char e = s_[i_++]) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          auto cp = Hex4();
          if (!cp) return std::nullopt;
          char32_t c32 = *cp;
          if (c32 >= 0xD800 && c32 < 0xDC00) {  // a surrogate pair
            if (s_.substr(i_, 2) != "\\u") return std::nullopt;
            i_ += 2;
            auto low = Hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
            c32 = 0x10000 + ((c32 - 0xD800) << 10) + (*low - 0xDC00);
          }
          Utf8(out, c32);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // Skips a string value or a bare word (true, false, null, a number).
  bool SkipValue() {
    Space();
    if (i_ < s_.size() && s_[i_] == '"') return String().has_value();
    std::size_t start = i_;
    while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']') ++i_;
    return i_ > start;
  }

 private:
  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
  }
  std::optional<char32_t> Hex4() {
    if (i_ + 4 > s_.size()) return std::nullopt;
    char32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      char h = s_[i_++];
      v <<= 4;
      if (h >= '0' && h <= '9')
        v |= static_cast<char32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        v |= static_cast<char32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        v |= static_cast<char32_t>(h - 'A' + 10);
      else
        return std::nullopt;
    }
    return v;
  }
  static void Utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

std::optional<SourceLine> Line(Reader& r) {
  if (!r.Eat('{')) return std::nullopt;
  SourceLine l;
  if (r.Eat('}')) return l;
  do {
    auto key = r.String();
    if (!key || !r.Eat(':')) return std::nullopt;
    std::string* field = *key == "line"      ? &l.line
                         : *key == "title"   ? &l.title
                         : *key == "poet"    ? &l.poet
                         : *key == "dynasty" ? &l.dynasty
                         : *key == "char"    ? &l.ch
                                             : nullptr;
    if (field) {
      auto v = r.String();
      if (!v) return std::nullopt;
      *field = Utf8ToGbk(*v);
    } else if (!r.SkipValue()) {
      return std::nullopt;
    }
  } while (r.Eat(','));
  if (!r.Eat('}')) return std::nullopt;
  return l;
}

}  // namespace

std::string SourceLinesAddress(std::string_view serviceBase) {
  const bool https = serviceBase.substr(0, 8) == "https://";
  return std::string(https ? "https://" : "http://") + HostOfUrl(serviceBase) + ":" +
         std::to_string(PortOfUrl(serviceBase)) + std::string(kSourceLinesPath);
}

std::optional<std::vector<SourceLine>> ParseSourceLines(std::string_view json) {
  Reader r(json);
  if (!r.Eat('{')) return std::nullopt;
  std::optional<std::vector<SourceLine>> lines;
  do {
    auto key = r.String();
    if (!key || !r.Eat(':')) return std::nullopt;
    if (*key != "lines") {
      if (!r.SkipValue()) return std::nullopt;
      continue;
    }
    if (!r.Eat('[')) return std::nullopt;
    lines.emplace();
    if (r.Eat(']')) continue;
    do {
      auto l = Line(r);
      if (!l) return std::nullopt;
      lines->push_back(std::move(*l));
    } while (r.Eat(','));
    if (!r.Eat(']')) return std::nullopt;
  } while (r.Eat(','));
  if (!r.Eat('}') || !r.AtEnd()) return std::nullopt;
  return lines;
}

std::optional<std::vector<SourceLine>> FetchSourceLines(std::string_view address,
                                                        std::string_view givenNameGbk,
                                                        std::chrono::milliseconds limit) {
  WebOptions options;
  options.limit = limit;
  options.redirects = false;
  options.extraHeaders = "Content-Type: text/plain; charset=utf-8\r\n";
  // A refusal, a failure and a timeout all come back as no JSON.
  const auto reply = WebRequest(address, GbkToUtf8(givenNameGbk), options);
  return reply ? ParseSourceLines(*reply) : std::nullopt;
}

}  // namespace nw::net
