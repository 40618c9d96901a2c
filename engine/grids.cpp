#include "engine/grids.h"

#include <array>
#include <string>

#include "engine/chardata.h"

namespace nw {
namespace {

// The 81-number luck lists. They do not overlap; of 1..81 every number stands in one.
constexpr int kGreat[] = {1,  3,  5,  11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32, 33,
                          35, 37, 39, 41, 45, 47, 48, 52, 57, 61, 63, 65, 67, 68, 81};
constexpr int kHalf[] = {6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 75, 77};
constexpr int kGood[] = {7, 8, 73};
constexpr int kBad[] = {4,  9,  10, 12, 14, 19, 20, 22, 28, 36, 40, 42, 43, 44, 46, 50,
                        53, 54, 56, 59, 60, 62, 64, 66, 69, 70, 72, 74, 76, 78, 79, 80};
constexpr int kWorst[] = {2, 34};

constexpr std::array<Luck, 82> MakeLuckTable() {
  std::array<Luck, 82> t{};
  for (int n : kGreat) t[n] = Luck::kGreat;
  for (int n : kHalf) t[n] = Luck::kHalf;
  for (int n : kGood) t[n] = Luck::kGood;
  for (int n : kBad) t[n] = Luck::kBad;
  for (int n : kWorst) t[n] = Luck::kWorst;
  return t;
}
constexpr std::array<Luck, 82> kLuckOf = MakeLuckTable();

}  // namespace

FiveGrids ComputeFiveGrids(std::string_view name) {
  FiveGrids g;
  auto k = [&](int n) { return KangxiStrokes(name.substr(static_cast<std::size_t>(2 * (n - 1)), 2)); };
  switch (name.size()) {
    case 4: {
      int k1 = k(1), k2 = k(2);
      g.tian = k1 + 1;
      g.ren = k1 + k2;
      g.di = k2 + 1;
      g.wai = 2;
      g.zong = k1 + k2;
      break;
    }
    case 6: {
      int k1 = k(1), k2 = k(2), k3 = k(3);
      g.tian = k1 + 1;
      g.ren = k1 + k2;
      g.di = k2 + k3;
      g.wai = k3 + 1;
      g.zong = k1 + k2 + k3;
      break;
    }
    case 8: {
      int k1 = k(1), k2 = k(2), k3 = k(3), k4 = k(4);
      g.tian = k1 + k2;
      g.ren = k2 + k3;
      g.di = k3 + k4;
      g.wai = k1 + k4;
      g.zong = k1 + k2 + k3 + k4;
      break;
    }
    default:
      break;  // unsupported length: no grids
  }
  return g;
}

Luck LuckOfNumber(int number) {
  if (number == kNoGrid) return Luck::kWorst;
  return number >= 0 && number < static_cast<int>(kLuckOf.size()) ? kLuckOf[number] : Luck::kNone;
}

int ElementDigit(int number) {
  if (number < 11) return number;
  const int last = number % 10;
  return last == 0 ? 10 : last;
}

Element ElementOfDigit(int digit) {
  switch (digit) {
    case 1:
    case 2:
      return Element::kWood;
    case 3:
    case 4:
      return Element::kFire;
    case 5:
    case 6:
      return Element::kEarth;
    case 7:
    case 8:
      return Element::kMetal;
    case 9:
    case 10:
      return Element::kWater;
    default:
      return Element::kNone;
  }
}

std::array<int, 5> GridDigits(const FiveGrids& g) {
  auto digit = [](int n) { return n == kNoGrid ? 0 : ElementDigit(n); };
  return {digit(g.tian), digit(g.ren), digit(g.di), digit(g.zong), digit(g.wai)};
}

ThreeTalents ThreeTalentsOf(const FiveGrids& g) {
  auto d = GridDigits(g);
  return {ElementOfDigit(d[0]), ElementOfDigit(d[1]), ElementOfDigit(d[2])};
}

std::string GridNumberText(int number) { return number == kNoGrid ? std::string() : std::to_string(number); }

std::string FiveGridsText(const FiveGrids& g) {
  return GridNumberText(g.tian) + "," + GridNumberText(g.ren) + "," + GridNumberText(g.di) + "," +
         GridNumberText(g.wai) + "," + GridNumberText(g.zong);
}

}  // namespace nw
