#pragma once
// GBK byte strings are the program's inner text; conversion happens only at the edges.
#include <cstddef>
#include <string>
#include <string_view>

namespace nw {

// A byte of 0x80 or more starts a two-byte character.
inline bool IsLeadByte(unsigned char c) { return c >= 0x80; }

// Byte length of the character starting at index i (0-based); never runs past the end.
inline std::size_t CharLengthAt(std::string_view s, std::size_t i) {
  return (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// Number of characters in a GBK text (a lone trailing lead byte counts as one).
std::size_t CharCount(std::string_view gbk);

// UTF-8 -> GBK. A character GBK cannot hold (or a broken UTF-8 sequence) becomes '?'.
std::string Utf8ToGbk(std::string_view utf8);
// GBK -> UTF-8. A byte sequence that is not GBK becomes '?'.
std::string GbkToUtf8(std::string_view gbk);
// True when the text is well-formed UTF-8 and every character has a GBK form.
bool Utf8FitsGbk(std::string_view utf8);

}  // namespace nw
