#pragma once
// What the engine knows of a single character: a two-byte GBK unit. All lookups are O(1)
// over tables generated into data/ and give what the group walk of the tables would give.
#include <string>
#include <string_view>

namespace nw {

// "金" "木" "水" "火" "土" as GBK, or the empty text.
using FiveElement = std::string;

// After removing all spaces at least 2 bytes remain, and the first two bytes of the
// unaltered text lie in the GB2312 Hanzi area (lead B0..F7, trail A1..FE).
bool IsHanzi(std::string_view text);
// Kangxi stroke count (traditional form, radicals in full form, largest form wins); 1..32 for
// GB2312, higher only for rare GBK characters; 0 for anything that is no GBK ideograph.
int KangxiStrokes(std::string_view ch);
// Stroke count as written today of every GBK ideograph; 0 on unassigned positions of the GB2312
// Hanzi area, -1 for anything else (symbols, letters, short texts).
int SimplifiedStrokes(std::string_view ch);
// The character's five-element attribute; empty if unlisted.
FiveElement CharElement(std::string_view ch);
// Pinyin of every ideograph (its naming reading from engine/readings.h, without the tone, ü as u),
// each followed by a space when `spaced`; other characters kept in half width.
std::string PinyinText(std::string_view text, bool spaced);
// PinyinText of a full name of whole characters, its surname read as a surname (单 shan, 尉迟 yu chi).
std::string NamePinyinText(std::string_view fullName, bool spaced);
// A GBK ideograph the tables count and read: a name may hold it.
bool IsNameCharacter(std::string_view ch);
// The characters of a text that are no name characters, each once; empty when every one is.
std::string UncountedCharacters(std::string_view text);
// Per-character joins of a 4, 6 or 8 byte name with "-"; any other length gives "".
std::string NameElementsText(std::string_view name);
std::string NameStrokesText(std::string_view name);
std::string NameKangxiStrokesText(std::string_view name);

}  // namespace nw
