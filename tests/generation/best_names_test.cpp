#include "generation/best/best_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/readings.h"
#include "generation/best/favourable.h"
#include "tests/support/test_support.h"

namespace nw::best {
namespace {

using test::gbk;

// No three-talent rows: the score comes from the grids alone, so it can be worked by hand.
class NoTalents : public ThreeTalentsLookup {
 public:
  const ThreeTalentsRecord* Find(Element, Element, Element) const override { return nullptr; }
};

// Given names behind 王 (4 strokes), one character, outer grid left out. By hand, 人/地/总 and
// their luck (penalties 人 12 for 凶, 地 12, 总 11):
//   华(14): 18 大吉, 15 大吉, 18 大吉        -> 100
//   江(7):  11 大吉,  8 吉,   11 大吉        -> 100
//   海(11): 15 大吉, 12 凶,   15 大吉        ->  88
//   山(3):   7 吉,    4 凶,    7 吉          ->  88
//   林(8):  12 凶,    9 凶,   12 凶          ->  65
//   明(8):  same as 林                       ->  65
// Ties go by GBK order: 华 BBAA < 江 BDAD, 海 BAA3 < 山 C9BD, 林 C1D6 < 明 C3F7.
Query TinyQuery() {
  Query q;
  q.surname = gbk("王");
  q.pool = gbk("明华林江海山");
  q.givenLength = 1;
  q.top = 10;
  return q;
}

std::string Names(const Result<std::vector<Found>>& r) {
  if (!r) return "error: " + test::utf8(r.error());
  std::string out;
  for (const Found& f : *r) out += test::utf8(f.given) + std::to_string(f.score) + " ";
  return out;
}

TEST(BestNames, TinyPoolRankedAsWorkedByHand) {
  EXPECT_EQ(Names(FindBest(TinyQuery(), NoTalents{})), "华100 江100 海88 山88 林65 明65 ");
  Query q = TinyQuery();
  q.top = 3;
  EXPECT_EQ(Names(FindBest(q, NoTalents{})), "华100 江100 海88 ");
}

TEST(BestNames, EachFilterAloneAndCombined) {
  struct Case {
    const char* what;
    void (*set)(Query&);
    const char* expected;
  };
  const Case cases[] = {
      {"min score", [](Query& q) { q.minScore = 88; }, "华100 江100 海88 山88 "},
      {"wanted element", [](Query& q) { q.wanted[0] = Element::kWater; }, "华100 江100 海88 "},
      {"avoid", [](Query& q) { q.avoid = gbk("华海"); }, "江100 山88 林65 明65 "},
      {"max strokes", [](Query& q) { q.maxStrokes = 6; }, "华100 江100 山88 "},
      {"include", [](Query& q) { q.include = gbk("山"); }, "山88 "},
      {"include outside the pool", [](Query& q) { q.include = gbk("森"); }, "森100 "},
      {"favourable first",
       [](Query& q) {
         q.favourable = {Element::kEarth};
         q.ranking = Ranking::kFavourable;
       },
       "山88 华100 江100 海88 林65 明65 "},
      {"tone pattern (wang2: P; 华2 P, 江1 P, 海3 Z, 山1 P, 林2 P, 明2 P)",
       [](Query& q) { q.tonePattern = "PZ"; }, "海88 "},
      {"combined",
       [](Query& q) {
         q.minScore = 88;
         q.wanted[0] = Element::kWater;
         q.maxStrokes = 6;
         q.avoid = gbk("江");
       },
       "华100 "},
  };
  for (const Case& c : cases) {
    Query q = TinyQuery();
    c.set(q);
    EXPECT_EQ(Names(FindBest(q, NoTalents{})), c.expected) << c.what;
  }
}

TEST(BestNames, TwoCharactersMatchAFullEnumerationOnAnyThreadCount) {
  Query q;
  q.surname = gbk("李");
  q.pool = gbk("明华林江海山柏森");
  q.top = 7;
  q.noRepeatInitial = q.noThreeSameTone = true;
  // The oracle: every pair scored, filtered and sorted here.
  std::vector<std::pair<int, std::string>> all;
  const std::string pool = q.pool;
  for (std::size_t i = 0; i < pool.size(); i += 2)
    for (std::size_t j = 0; j < pool.size(); j += 2) {
      std::string full = q.surname + pool.substr(i, 2) + pool.substr(j, 2);
      if (!SoundPasses(q, full)) continue;
      all.emplace_back(-ScoreName(full, NoTalents{}), full.substr(2));
    }
  std::sort(all.begin(), all.end());
  std::string expected;
  for (std::size_t k = 0; k < 7; ++k)
    expected += test::utf8(all[k].second) + std::to_string(-all[k].first) + " ";
  EXPECT_EQ(Names(FindBest(q, NoTalents{})), expected);
  q.threads = 4;
  EXPECT_EQ(Names(FindBest(q, NoTalents{})), expected);
}

TEST(BestNames, BadQueriesAreErrors) {
  Query q = TinyQuery();
  q.surname = "ab";
  EXPECT_FALSE(FindBest(q, NoTalents{}).ok());
  q = TinyQuery();
  q.tonePattern = "PZP";  // two characters only
  EXPECT_FALSE(FindBest(q, NoTalents{}).ok());
  q = TinyQuery();
  q.givenLength = 3;
  EXPECT_FALSE(FindBest(q, NoTalents{}).ok());
  // A cancelled search is an error, not an empty list.
  std::atomic<bool> cancel{true};
  q = TinyQuery();
  q.cancel = &cancel;
  EXPECT_FALSE(FindBest(q, NoTalents{}).ok());
  cancel = false;
  EXPECT_EQ(FindBest(q, NoTalents{})->size(), 6u);
}

TEST(BestNames, NoHomophoneLeavesOutNamesThatSoundLikeAWord) {
  Query q = TinyQuery();
  q.surname = gbk("范");
  q.pool = gbk("统华");  // 范统 sounds like 饭桶
  auto given = [&] {
    std::vector<std::string> out;
    const auto found = FindBest(q, NoTalents{});
    for (const Found& f : found.value()) out.push_back(f.given);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(given(), (std::vector<std::string>{gbk("华"), gbk("统")}));
  q.noHomophone = true;
  EXPECT_EQ(given(), (std::vector<std::string>{gbk("华")}));
}

TEST(BestNames, SoundRulesOnATableOfNames) {
  struct Case {
    const char* name;
    bool initial, final_, tones;  // what each rule alone says
  };
  const Case cases[] = {
      {"张章明", false, false, true},  // zh zh; 1 1 2
      {"王方明", true, false, true},   // ang ang
      {"王明华", true, true, false},   // 2 2 2
      {"李柏程", true, true, true},    // 3 3 2
      {"司马相如", true, true, true},  // s m x r; i a iang u; 1 3 1 2
      {"欧阳方", true, false, true},   // a zero initial never clashes; ang ang
      {"曾青山", true, true, false},   // the surname reads zeng1 (not ceng2): 1 1 1
      {"单山珊", false, false, true},  // shan4 shan1 shan1: the surname's own reading
  };
  for (const Case& c : cases) {
    Query q;
    q.noRepeatInitial = true;
    EXPECT_EQ(SoundPasses(q, gbk(c.name)), c.initial) << c.name << " initial";
    q = Query{};
    q.noRepeatFinal = true;
    EXPECT_EQ(SoundPasses(q, gbk(c.name)), c.final_) << c.name << " final";
    q = Query{};
    q.noThreeSameTone = true;
    EXPECT_EQ(SoundPasses(q, gbk(c.name)), c.tones) << c.name << " tones";
  }
}

TEST(Tones, NumbersFromTheOneReadingTable) {
  EXPECT_EQ(FullNamePinyin(gbk("王柏程")), "wang2 bai3 cheng2");
  EXPECT_EQ(FullNamePinyin(gbk("李浩")), "li3 hao4");
  EXPECT_EQ(ToneOf(NamingReading(gbk("山"))), 1);
  EXPECT_EQ(ToneOf(NamingReading("a")), 0);
  EXPECT_EQ(SplitReading("zhang"), std::make_pair(std::string("zh"), std::string("ang")));
  EXPECT_EQ(SplitReading("an"), std::make_pair(std::string(), std::string("an")));
}

}  // namespace
}  // namespace nw::best

namespace nw::best {
namespace {

// Charts as sixty-cycle positions (year, month, day, hour), the support worked by hand with the
// weights of the method: other stems 10 each, year/day/hour branches 10, month branch 30.
TEST(Favourable, StrengthAndElementsWorkedByHand) {
  struct Case {
    const char* chart;
    std::array<int, 4> pillars;
    int support;
    bool strong;
    const char* favourable;
  };
  const Case cases[] = {
      // 甲木 day master, every stem 甲 and every branch 寅 (wood): 30 + 10 + 30 + 10 + 10.
      {"甲寅 甲寅 甲寅 甲寅", {51, 51, 51, 51}, 90, true, "火土金"},
      // 甲木 among metal only: nothing helps; weak, wants the feeder water and wood.
      {"庚申 庚申 甲申 庚申", {57, 57, 21, 57}, 0, false, "水木"},
      // 丙火: month stem 丙 10 + month branch 寅 wood 30 = 40 of 90: weak.
      {"庚子 丙寅 丙子 戊子", {37, 3, 13, 25}, 40, false, "木火"},
      // The same with the hour stem 丙: 50 of 90, past half: strong.
      {"庚子 丙寅 丙子 丙子", {37, 3, 13, 13}, 50, true, "土金水"},
  };
  for (const Case& c : cases) {
    FavourableReading r = ReadFavourable(c.pillars);
    EXPECT_EQ(r.support, c.support) << c.chart;
    EXPECT_EQ(r.support + r.against, 90) << c.chart;
    EXPECT_EQ(r.strong, c.strong) << c.chart;
    std::string got;
    for (Element e : r.favourable) got += test::utf8(ElementText(e));
    EXPECT_EQ(got, c.favourable) << c.chart;
    EXPECT_GE(r.steps.size(), 9u) << c.chart;  // day master, seven counts, verdict, rule, result
  }
  EXPECT_EQ(ReadFavourable({0, 1, 1, 1}).dayMaster, Element::kNone);
}

}  // namespace
}  // namespace nw::best
