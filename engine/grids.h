#pragma once
// The five grids of a full name and the luck of their numbers.
#include <array>
#include <string>
#include <string_view>

#include "engine/numerology.h"

namespace nw {

// Every grid of a name whose length the grids do not cover (neither 4, 6 nor 8 bytes).
inline constexpr int kNoGrid = -1;

// Field order as the numerology engine keeps it: 天格, 地格, 外格, 总格, 人格.
struct FiveGrids {
  int tian = kNoGrid, di = kNoGrid, wai = kNoGrid, zong = kNoGrid, ren = kNoGrid;
};

FiveGrids ComputeFiveGrids(std::string_view fullName);

// Luck class of a grid number or stroke total: 1..81 by the luck lists, everything else none.
// kNoGrid counts 大凶: the empty grid was looked up as the text "0", which every list holds.
Luck LuckOfNumber(int number);
// 1..10 as they are; from 11 on the last digit, 0 becoming 10; 0 and kNoGrid stay.
int ElementDigit(int number);
Element ElementOfDigit(int digit);
// ElementDigit of 天, 人, 地, 总, 外 in that order; 0 for kNoGrid.
std::array<int, 5> GridDigits(const FiveGrids& g);
struct ThreeTalents {
  Element tian = Element::kNone, ren = Element::kNone, di = Element::kNone;
};
ThreeTalents ThreeTalentsOf(const FiveGrids& g);

// Display: a grid number in decimal, the empty text for kNoGrid.
std::string GridNumberText(int number);
// Display: 天,人,地,外,总 joined by "," (list column 五格).
std::string FiveGridsText(const FiveGrids& g);

}  // namespace nw
