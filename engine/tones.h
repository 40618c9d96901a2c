#pragma once
// Tones of the Mandarin readings, kept apart from the character table.
#include <string>
#include <string_view>

namespace nw {

// Tone of the character's first reading: 1..4, 5 for the neutral tone, 0 when unknown
// (outside the GB2312 Hanzi area or no reading).
int MandarinTone(std::string_view ch);
// Pinyin with tone numbers, "li3 hao4": each Hanzi's toneless reading followed by its tone,
// characters joined by spaces; other characters kept as they are.
std::string PinyinWithTones(std::string_view text);

}  // namespace nw
