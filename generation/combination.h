#pragma once
// Combination and poetry names: the parent's own characters, every ordered pair of them behind
// the surname. Texts are GBK; line breaks inside them are CR LF, as the edit boxes hold them.
#include <string>
#include <string_view>
#include <vector>

namespace nw {

// Every character outside 0x20..0x7F, in order: Chinese characters, full-width signs and line
// breaks stay; letters, digits, ASCII signs and blanks go.
std::string ExtractCombinationText(std::string_view text);

// The extracted text without "，" "。" "；" "？" "\", CR LF, "'" "[" "]" "<", and blanks of
// either width. Other full-width signs stay and are paired like characters.
std::string CleanCombinationText(std::string_view extracted);

// The element boxes' texts (金 木 水 火 土 in that order) joined and cleaned the way the poetry
// page cleans them: "，" "。" "；" "?" CR LF, then CR LF "？" "<" ">" "!", then blanks.
std::string PoemCharacterPool(const std::vector<std::string>& elementTexts);

// surname + a + b + CR LF for every ordered pair of two-byte steps a, b of `characters`
// (a-major, a character paired with itself included). With `wholeOnly`, a last lone byte is
// left out (the poetry rule); without it a last lone byte still forms a pair (the combination
// rule, which the cleaned text only meets when it holds a single-byte sign).
std::string PairNamesBuffer(std::string_view surname, std::string_view characters, bool wholeOnly);

// The buffer's lines: split at CR LF, a final break giving no empty last line.
std::vector<std::string> BufferLines(std::string_view buffer);

}  // namespace nw
