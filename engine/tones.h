#pragma once
// Readings with their tones (data/tones.inc), kept apart from the character table, whose readings
// have no tones. The one tone table: the best-names tone rules and the homophone check read it.
#include <string>
#include <string_view>

namespace nw {

// The character's reading with its tone number, "zi3", "lv4" (5: neutral); empty outside the GB2312
// Hanzi area or without a reading. A character that is neutral in its customary reading but never
// in a name (子, 卜) has its toned reading.
std::string_view TonedReading(std::string_view ch);
// Tone of that reading: 1..4, 5 for the neutral tone, 0 when unknown.
int MandarinTone(std::string_view ch);
// Pinyin with tone numbers, "li3 hao4": each Hanzi's toned reading, characters joined by spaces;
// other characters kept as they are.
std::string PinyinWithTones(std::string_view text);

}  // namespace nw
