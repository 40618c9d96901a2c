#include "generation/combination.h"

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace {

// The signs the cleaning removes, in GBK (the source is UTF-8).
struct Signs {
  std::string comma = "，"_gbk, stop = "。"_gbk, semicolon = "；"_gbk, question = "？"_gbk,
              blank = "\u3000"_gbk;
};
const Signs& Sign() {
  static const Signs signs;
  return signs;
}

std::string WithoutBlanks(std::string_view text) {
  return ReplaceSubtexts(text, {{" ", ""}, {Sign().blank, ""}});
}

}  // namespace

std::string ExtractCombinationText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = CharLengthAt(text, i);
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (len > 1 || b < 0x20 || b > 0x7F) out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

std::string CleanCombinationText(std::string_view extracted) {
  std::string s = ReplaceSubtexts(
      extracted,
      {{Sign().comma, ""}, {Sign().stop, ""}, {Sign().semicolon, ""}, {Sign().question, ""}, {"\\", ""}});
  s = ReplaceSubtexts(s, {{"\r\n", ""}, {"'", ""}, {"[", ""}, {"]", ""}, {"<", ""}});
  return WithoutBlanks(s);
}

std::string PoemCharacterPool(const std::vector<std::string>& elementTexts) {
  std::string pool;
  for (const std::string& t : elementTexts) pool += t;
  pool = ReplaceSubtexts(
      pool, {{Sign().comma, ""}, {Sign().stop, ""}, {Sign().semicolon, ""}, {"?", ""}, {"\r\n", ""}});
  pool = ReplaceSubtexts(pool, {{"\r\n", ""}, {Sign().question, ""}, {"<", ""}, {">", ""}, {"!", ""}});
  return WithoutBlanks(pool);
}

std::string PairNamesBuffer(std::string_view surname, std::string_view characters, bool wholeOnly) {
  const std::size_t n = characters.size();
  const std::size_t last = wholeOnly ? (n < 1 ? 0 : n - 1) : n;  // steps start at i < last
  std::string out;
  const std::size_t steps = (last + 1) / 2;
  out.reserve(steps * steps * (surname.size() + 6));
  for (std::size_t i = 0; i < last; i += 2) {
    const std::string_view a = characters.substr(i, 2);
    for (std::size_t j = 0; j < last; j += 2) {
      out.append(surname);
      out.append(a);
      out.append(characters.substr(j, 2));
      out.append("\r\n");
    }
  }
  return out;
}

std::vector<std::string> BufferLines(std::string_view buffer) { return SplitText(buffer, "\r\n"); }

}  // namespace nw
