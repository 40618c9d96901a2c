#include "generation/best/favourable.h"

#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::best {
namespace {

// Elements in generating order: 木 -> 火 -> 土 -> 金 -> 水 -> 木.
constexpr const char* kElements[5] = {"木", "火", "土", "金", "水"};
constexpr Element kElementValue[5] = {Element::kWood, Element::kFire, Element::kEarth, Element::kMetal,
                                      Element::kWater};
// Stem 甲..癸 and main element of branch 子..亥, as indexes into kElements.
constexpr int kStemElement[10] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
constexpr int kBranchElement[12] = {4, 2, 0, 0, 2, 1, 1, 2, 3, 3, 2, 4};
constexpr const char* kStems = "甲乙丙丁戊己庚辛壬癸";
constexpr const char* kBranches = "子丑寅卯辰巳午未申酉戌亥";

std::string Nth(const char* utf8List, int i) { return std::string(utf8List + 3 * i, 3); }  // 3 UTF-8 bytes

}  // namespace

FavourableReading ReadFavourable(const PillarPositions& pillars) {
  FavourableReading r;
  for (int p : pillars)
    if (p < 1 || p > 60) return r;
  const int dm = kStemElement[(pillars[2] - 1) % 10];
  const int feeder = (dm + 4) % 5;  // the element that generates the day master
  r.dayMaster = kElementValue[dm];
  r.steps.push_back(Utf8ToGbk(std::string("日主 ") + Nth(kStems, (pillars[2] - 1) % 10) + kElements[dm]));
  static const char* const kPillar[4] = {"年", "月", "日", "时"};
  auto count = [&](const std::string& what, int element, int weight) {
    const bool helps = element == dm || element == feeder;
    (helps ? r.support : r.against) += weight;
    r.steps.push_back(
        Utf8ToGbk(what + kElements[element] + (helps ? " 助 +" : " 耗 +") + std::to_string(weight)));
  };
  for (int i = 0; i < 4; ++i) {
    if (i == 2) continue;  // the day master itself
    const int s = (pillars[i] - 1) % 10;
    count(std::string(kPillar[i]) + "干 " + Nth(kStems, s), kStemElement[s], kStemWeight);
  }
  for (int i = 0; i < 4; ++i) {
    const int b = (pillars[i] - 1) % 12;
    count(std::string(kPillar[i]) + (i == 1 ? "支（月令） " : "支 ") + Nth(kBranches, b), kBranchElement[b],
          i == 1 ? kMonthBranchWeight : kBranchWeight);
  }
  const int total = r.support + r.against;
  r.strong = 2 * r.support >= total;
  r.steps.push_back(Utf8ToGbk("助 " + std::to_string(r.support) + " / " + std::to_string(total) +
                              (r.strong ? "，过半：身强" : "，不足一半：身弱")));
  std::vector<int> pick;
  if (r.strong) {
    pick = {(dm + 1) % 5, (dm + 2) % 5, (dm + 3) % 5};  // what it feeds, controls, is controlled by
    r.steps.push_back("身强宜泄宜克：喜食伤、财、官杀"_gbk);
  } else {
    pick = {feeder, dm};
    r.steps.push_back("身弱宜生宜扶：喜印、比劫"_gbk);
  }
  std::string line = "喜用神";
  for (int e : pick) {
    r.favourable.push_back(kElementValue[e]);
    line += std::string(" ") + kElements[e];
  }
  r.steps.push_back(Utf8ToGbk(line));
  return r;
}

}  // namespace nw::best
