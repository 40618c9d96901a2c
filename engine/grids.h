#pragma once
// The five grids of a full name and the luck of their numbers.
#include <array>
#include <string>
#include <string_view>

#include "engine/chardata.h"

namespace nw {

// Field order as the numerology engine keeps it: 天格, 地格, 外格, 总格, 人格.
struct FiveGrids {
  std::string tian, di, wai, zong, ren;
};

// "大吉" "吉" "半吉" "凶" "大凶" (or "吉" "平" "凶" for the three talents), or "".
using LuckClass = std::string;

FiveGrids ComputeFiveGrids(std::string_view fullName);
// 天,人,地,外,总 joined by ",".
std::string FiveGridsText(const FiveGrids& g);
// Luck word of a grid number; a number not above 9 is written back with a leading "0".
LuckClass LuckOfNumber(std::string& number);
// 1..10 as text ("0" stays "0"; 11 and above: last digit, "0" becoming "10").
std::string ElementDigit(std::string_view number);
FiveElement ElementOfDigit(int digit);
// ElementDigit of 天, 人, 地, 总, 外 in that order.
std::array<int, 5> GridDigits(const FiveGrids& g);
struct ThreeTalents {
  FiveElement tian, ren, di;
};
ThreeTalents ThreeTalentsOf(const FiveGrids& g);

}  // namespace nw
