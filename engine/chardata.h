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
// Stroke count as written today; -1 outside the Hanzi area, 0 on unassigned positions.
int SimplifiedStrokes(std::string_view ch);
// The character's five-element attribute; empty if unlisted.
FiveElement CharElement(std::string_view ch);
// Pinyin of every Hanzi (first reading, no tones, ü as u), each followed by a space when
// `spaced`; other characters kept in half width.
std::string PinyinText(std::string_view text, bool spaced);
// Per-character joins of a 4, 6 or 8 byte name with "-"; any other length gives "".
std::string NameElementsText(std::string_view name);
std::string NameStrokesText(std::string_view name);
std::string NameKangxiStrokesText(std::string_view name);

}  // namespace nw
