#include "net/extract.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <mutex>

#include "text/gbk.h"
#include "text/text.h"

namespace nw::net {
namespace {

// ---- GBK text as Unicode, with the way back to byte positions ----

// Code points for the bytes that are not GBK, so they still match only themselves: a two-byte
// pair maps into plane 15 by its value, a lone byte just above that block.
constexpr char32_t kBadPairBase = 0xF0000;
constexpr char32_t kLoneByteBase = 0xF8000;

// Code point of every two-byte GBK character (lead 0x80..0xFF), worked out once.
const std::array<char32_t, 0x8000>& PairTable() {
  static const auto* table = [] {
    auto* t = new std::array<char32_t, 0x8000>;
    std::string all;
    all.reserve(0x10000);
    for (unsigned v = 0x8000; v <= 0xFFFF; ++v) {
      all.push_back(static_cast<char>(v >> 8));
      all.push_back(static_cast<char>(v & 0xFF));
    }
    for (unsigned v = 0x8000; v <= 0xFFFF; ++v) {
      // Converted one at a time: an invalid pair must not disturb its neighbours.
      std::string u = GbkToUtf8(std::string_view(all).substr((v - 0x8000) * 2, 2));
      char32_t cp = 0;
      auto c = reinterpret_cast<const unsigned char*>(u.data());
      if (u.size() == 2 && (c[0] & 0xE0) == 0xC0)
        cp = ((c[0] & 0x1Fu) << 6) | (c[1] & 0x3Fu);
      else if (u.size() == 3 && (c[0] & 0xF0) == 0xE0)
        cp = ((c[0] & 0x0Fu) << 12) | ((c[1] & 0x3Fu) << 6) | (c[2] & 0x3Fu);
      else if (u.size() == 4 && (c[0] & 0xF8) == 0xF0)
        cp = ((c[0] & 0x07u) << 18) | ((c[1] & 0x3Fu) << 12) | ((c[2] & 0x3Fu) << 6) | (c[3] & 0x3Fu);
      (*t)[v - 0x8000] = cp >= 0x80 ? cp : kBadPairBase + (v - 0x8000);
    }
    return t;
  }();
  return *table;
}

void PutUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

struct Unicode {
  std::string utf8;
  // For each UTF-8 byte index that starts a character (and the end), the GBK byte index.
  std::vector<std::size_t> gbkAt;
};

Unicode ToUnicode(std::string_view gbk) {
  const auto& table = PairTable();
  Unicode u;
  u.utf8.reserve(gbk.size() * 3 / 2);
  u.gbkAt.reserve(gbk.size() * 3 / 2 + 1);
  for (std::size_t i = 0; i < gbk.size();) {
    std::size_t n = CharLengthAt(gbk, i);
    unsigned char a = gbk[i];
    char32_t cp = a;
    if (n == 2)
      cp = table[((a << 8) | static_cast<unsigned char>(gbk[i + 1])) - 0x8000];
    else if (a >= 0x80)
      cp = kLoneByteBase + a;
    PutUtf8(u.utf8, cp);
    u.gbkAt.resize(u.utf8.size(), i);
    i += n;
  }
  u.gbkAt.push_back(gbk.size());
  return u;
}

// ---- compiled patterns ----

struct Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }
};

std::shared_ptr<Code> Compile(std::string_view gbkPattern, bool caseSensitive, bool multiline) {
  std::string pattern = ToUnicode(gbkPattern).utf8;
  pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
  if (!cc) return nullptr;
  pcre2_set_newline(cc, PCRE2_NEWLINE_LF);
  // Script-engine habits: "$" alone means the very end, \u escapes, unset groups match empty.
  std::uint32_t options =
      PCRE2_UTF | PCRE2_NO_UTF_CHECK | PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF;
  if (!caseSensitive) options |= PCRE2_CASELESS;
  if (multiline) options |= PCRE2_MULTILINE;
  int error = 0;
  PCRE2_SIZE offset = 0;
  auto code = std::make_shared<Code>();
  code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                             &offset, cc);
  pcre2_compile_context_free(cc);
  if (!code->code) return nullptr;
  pcre2_jit_compile(code->code, PCRE2_JIT_COMPLETE);  // best effort; the interpreter is the fallback
  return code;
}

constexpr std::size_t kUnset = static_cast<std::size_t>(-1);

struct Span {
  std::size_t begin = kUnset, end = kUnset;
};

}  // namespace

struct RegexObject::State {
  std::string pattern;
  std::string subject;
  int groups = 0;
  std::vector<std::vector<Span>> matches;  // [match][0 = whole, 1.. = groups], GBK byte spans
};

RegexObject::RegexObject() = default;
RegexObject::~RegexObject() = default;
RegexObject::RegexObject(const RegexObject&) = default;
RegexObject& RegexObject::operator=(const RegexObject&) = default;

bool RegexObject::Execute(std::string_view pattern, std::string_view subject, bool caseSensitive,
                          bool multiline, bool global) {
  auto st = std::make_shared<State>();
  st->pattern = pattern;
  st->subject = subject;
  auto code = Compile(pattern, caseSensitive, multiline);
  if (!code) {
    state_ = st;
    return false;
  }
  std::uint32_t captures = 0;
  pcre2_pattern_info(code->code, PCRE2_INFO_CAPTURECOUNT, &captures);
  st->groups = static_cast<int>(captures);
  Unicode u = ToUnicode(subject);
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(code->code, nullptr);
  if (!md) {
    state_ = st;
    return false;
  }
  auto s = reinterpret_cast<PCRE2_SPTR>(u.utf8.data());
  PCRE2_SIZE start = 0;
  while (start <= u.utf8.size()) {
    int rc = pcre2_match(code->code, s, u.utf8.size(), start, PCRE2_NO_UTF_CHECK, md, nullptr);
    if (rc < 0) break;  // no (further) match, or the engine gave up
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    std::vector<Span> m(captures + 1);
    for (std::uint32_t g = 0; g <= captures && g < static_cast<std::uint32_t>(rc); ++g)
      if (ov[2 * g] != PCRE2_UNSET) m[g] = {u.gbkAt[ov[2 * g]], u.gbkAt[ov[2 * g + 1]]};
    st->matches.push_back(std::move(m));
    if (!global) break;
    // As the script engine does: after an empty match, go on one character further.
    PCRE2_SIZE next = ov[1];
    if (ov[1] == ov[0]) {
      if (next >= u.utf8.size()) break;
      ++next;
      while (next < u.utf8.size() && (static_cast<unsigned char>(u.utf8[next]) & 0xC0) == 0x80) ++next;
    }
    start = next;
  }
  pcre2_match_data_free(md);
  state_ = st;
  return true;
}

std::string RegexObject::Pattern() const { return state_ ? state_->pattern : std::string(); }

int RegexObject::Count() const { return state_ ? static_cast<int>(state_->matches.size()) : 0; }

std::string RegexObject::SubMatchText(int i, int j) const {
  if (!state_ || i < 1 || i > Count() || j < 0 || j > state_->groups) return {};
  const Span& sp = state_->matches[i - 1][j];
  if (sp.begin == kUnset) return {};
  return state_->subject.substr(sp.begin, sp.end - sp.begin);
}

std::string RegexObject::MatchText(int i) const { return SubMatchText(i, 0); }

int RegexObject::SubMatchCount() const { return Count() > 0 ? state_->groups : 0; }

std::string RegexObject::Replace(std::string_view replacement) const {
  if (!state_) return {};
  const std::string& subj = state_->subject;
  std::string out;
  std::size_t pos = 0;
  for (const auto& m : state_->matches) {
    out.append(subj, pos, m[0].begin - pos);
    for (std::size_t k = 0; k < replacement.size();) {
      std::size_t n = CharLengthAt(replacement, k);
      char c = replacement[k];
      if (n == 1 && c == '$' && k + 1 < replacement.size()) {
        char d = replacement[k + 1];
        if (d == '$') {
          out.push_back('$');
          k += 2;
          continue;
        }
        if (d == '&') {
          out.append(subj, m[0].begin, m[0].end - m[0].begin);
          k += 2;
          continue;
        }
        if (d >= '0' && d <= '9') {
          int g = d - '0';
          std::size_t used = 2;
          if (k + 2 < replacement.size() && replacement[k + 2] >= '0' && replacement[k + 2] <= '9' &&
              g * 10 + (replacement[k + 2] - '0') <= state_->groups) {
            g = g * 10 + (replacement[k + 2] - '0');
            used = 3;
          }
          if (g >= 1 && g <= state_->groups) {
            if (m[g].begin != kUnset) out.append(subj, m[g].begin, m[g].end - m[g].begin);
            k += used;
            continue;
          }
        }
      }
      out.append(replacement.substr(k, n));
      k += n;
    }
    pos = m[0].end;
  }
  out.append(subj, pos, std::string::npos);
  return out;
}

// ---- marker texts ----

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
  std::string l = ReplaceAll(left, kQuoteMark, "\""), r = ReplaceAll(right, kQuoteMark, "\"");
  int at = FindText(text, l, 1, true);
  if (at < 1) return {};
  std::string_view rest = text.substr(static_cast<std::size_t>(at - 1) + l.size());
  int end = FindText(rest, r, 1, true);
  if (end < 1) return {};
  return std::string(rest.substr(0, static_cast<std::size_t>(end - 1)));
}

int AllTextsBetween(std::string_view text, std::string_view left, std::string_view right,
                    std::vector<std::string>& list, std::string_view prefix, std::string_view suffix) {
  list.clear();
  RegexObject re;
  if (!re.Execute(RegexEscape(left) + "(.*?)" + RegexEscape(right), text)) return 0;
  for (int i = 1; i <= re.Count(); ++i)
    list.push_back(std::string(prefix) + re.SubMatchText(i, 1) + std::string(suffix));
  return static_cast<int>(list.size());
}

std::string RegexEscape(std::string_view text) {
  std::string s =
      ReplaceSubtexts(text, {{"?", "\\?"}, {"*", "\\*"}, {"+", "\\+"}, {"[", "\\["}, {"]", "\\]"}});
  return ReplaceSubtexts(s, {{"(", "\\("}, {")", "\\)"}, {"{", "\\{"}, {"}", "\\}"}});
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    out.push_back('%');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
  return out;
}

std::string PercentDecode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace nw::net
