#include "text/text.h"

#include <cmath>
#include <cstdlib>

#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw {
namespace {

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Does needle stand at byte index i of text? Letter case ignored on ASCII bytes only, and
// only on single-byte characters, so a trail byte never matches a letter.
bool MatchAt(std::string_view text, std::size_t i, std::string_view needle, bool ignoreCase) {
  if (text.size() - i < needle.size()) return false;
  if (!ignoreCase) return text.compare(i, needle.size(), needle) == 0;
  std::size_t k = 0;
  while (k < needle.size()) {
    unsigned char a = text[i + k], b = needle[k];
    if (IsLeadByte(a)) {
      if (a != b || k + 1 >= needle.size() || text[i + k + 1] != needle[k + 1]) return false;
      k += 2;
    } else {
      if (Lower(a) != Lower(b)) return false;
      ++k;
    }
  }
  return true;
}

}  // namespace

int FindText(std::string_view text, std::string_view needle, int from, bool ignoreCase) {
  if (needle.empty()) return -1;
  std::size_t start = from < 1 ? 0 : static_cast<std::size_t>(from - 1);
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) {
    if (i < start) continue;
    if (MatchAt(text, i, needle, ignoreCase)) return static_cast<int>(i + 1);
  }
  return -1;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with, bool ignoreCase) {
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (MatchAt(text, i, find, ignoreCase)) {
      out.append(with);
      i += find.size();
    } else {
      std::size_t n = CharLengthAt(text, i);
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string ReplaceSubtexts(std::string_view text,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
  std::string s(text);
  for (const auto& [find, with] : pairs) s = ReplaceAll(s, find, with, true);
  return s;
}

std::vector<std::string> SplitText(std::string_view text, std::string_view sep) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  if (sep.empty()) {
    out.emplace_back(text);
    return out;
  }
  std::size_t pieceStart = 0, i = 0;
  while (i < text.size()) {
    if (MatchAt(text, i, sep, false)) {
      out.emplace_back(text.substr(pieceStart, i - pieceStart));
      i += sep.size();
      pieceStart = i;
    } else {
      i += CharLengthAt(text, i);
    }
  }
  if (pieceStart < text.size()) out.emplace_back(text.substr(pieceStart));
  return out;
}

std::string ToFullWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    std::size_t n = CharLengthAt(text, i);
    if (n == 1 && c == 0x20) {
      out += "　"_gbk;
    } else if (n == 1 && c >= 0x21 && c <= 0x7E) {
      out.push_back(static_cast<char>(0xA3));
      out.push_back(static_cast<char>(c + 0x80));
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

std::string ToHalfWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = CharLengthAt(text, i);
    unsigned char a = text[i], b = n == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (n == 2 && a == 0xA1 && b == 0xA1) {
      out.push_back(' ');
    } else if (n == 2 && a == 0xA3 && b >= 0xA1 && b <= 0xFE) {
      out.push_back(static_cast<char>(b - 0x80));
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

double LeadingNumber(std::string_view text) {
  // Only the digits, signs and point matter, so fold full-width ones first.
  std::string s = ToHalfWidth(text);
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    num.push_back(s[i++]);
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    std::string frac = ".";
    std::size_t j = i + 1;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') frac.push_back(s[j++]);
    if (frac.size() > 1) {
      num += frac;
      digits = true;
    }
  }
  if (!digits) return 0.0;
  return std::strtod(num.c_str(), nullptr);
}

long long TruncateToInteger(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<long long>(std::trunc(v));
}

std::string NumberText(long long v) { return std::to_string(v); }

std::string LeftBytes(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, std::min(n, text.size())));
}

std::string RightBytes(std::string_view text, std::size_t n) {
  n = std::min(n, text.size());
  return std::string(text.substr(text.size() - n));
}

std::string MidBytes(std::string_view text, int pos, std::size_t len) {
  std::size_t start = pos < 1 ? 0 : static_cast<std::size_t>(pos - 1);
  if (start >= text.size()) return {};
  return std::string(text.substr(start, len));
}

std::string TrimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  auto fullBlankAt = [&](std::size_t i) {
    return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xA1 &&
           static_cast<unsigned char>(text[i + 1]) == 0xA1;
  };
  while (b < e) {
    if (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')
      ++b;
    else if (b + 1 < e && fullBlankAt(b))
      b += 2;
    else
      break;
  }
  while (e > b) {
    if (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n') {
      --e;
      continue;
    }
    // a trailing full-width blank must start on a character boundary
    if (e - b >= 2 && fullBlankAt(e - 2)) {
      std::size_t i = b;
      while (i + CharLengthAt(text, i) < e) i += CharLengthAt(text, i);
      if (i == e - 2) {
        e -= 2;
        continue;
      }
    }
    break;
  }
  return std::string(text.substr(b, e - b));
}

}  // namespace nw
