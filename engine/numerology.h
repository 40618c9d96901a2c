#pragma once
// The numerology values as values: the five elements and the luck classes. Text is made from
// them only for display (ElementText, LuckText); the engine computes on the values.
#include <cstdint>
#include <string>
#include <string_view>

namespace nw {

enum class Element : std::uint8_t { kNone, kWood, kFire, kEarth, kMetal, kWater };
inline constexpr int kElementValues = 6;  // kNone included

// 大吉, 吉, 半吉, 凶, 大凶; kNone for a number in no list.
enum class Luck : std::uint8_t { kNone, kGreat, kGood, kHalf, kBad, kWorst };

// "木" "火" "土" "金" "水" as GBK; the empty text for kNone.
const std::string& ElementText(Element element);
// The element a GBK text names ("木" …); kNone for anything else.
Element ElementOfText(std::string_view gbk);
// The element of a character in the character table; kNone when unlisted.
Element CharElementOf(std::string_view ch);
// "大吉" "吉" "半吉" "凶" "大凶" as GBK; the empty text for kNone.
const std::string& LuckText(Luck luck);

}  // namespace nw
