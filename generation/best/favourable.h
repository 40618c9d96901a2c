#pragma once
// 喜用神 from the four pillars by the method in data/texts/favourable_method.txt: the day
// master's support counted with fixed weights, strong or weak, and the elements that follow.
#include <array>
#include <string>
#include <vector>

#include "engine/numerology.h"
#include "platform/calendar/pillar_positions.h"

namespace nw::best {

// Weights: each of the three other heavenly stems and the year, day and hour branches 10, the
// month branch (the season) 30; 90 in all. Strong when the support reaches half (45).
constexpr int kStemWeight = 10;
constexpr int kBranchWeight = 10;
constexpr int kMonthBranchWeight = 30;

struct FavourableReading {
  Element dayMaster = Element::kNone;  // element of the day stem
  int support = 0;        // weight of the same element and of the one that feeds it
  int against = 0;        // the rest of the 90
  bool strong = false;
  std::vector<Element> favourable;      // in the order of the method
  std::vector<std::string> steps;       // GBK, one line per step of the reasoning
};

// From sixty-cycle positions (year, month, day, hour; 1 = 甲子 .. 60 = 癸亥); no dayMaster
// for a position outside 1..60.
FavourableReading ReadFavourable(const PillarPositions& pillars);

}  // namespace nw::best
