#include "generation/best/best_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/homophone.h"
#include "engine/naming_chars.h"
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

// A hand-made naming table: fitness, lean, meaning (华 光彩 and 海 宽广 read as positive).
const NamingCharTable& Fixture() {
  static const NamingCharTable table = NamingCharTable::Parse(
      "# 字\t等级\t倾向\t字义\t不宜原因\n"
      "华\t常用\t中\t光彩，繁盛\t\n"
      "江\t可\t中\t大河\t\n"
      "海\t常用\t男2\t大海，宽广\t\n"
      "山\t常用\t男1\t高山，稳重\t\n"
      "林\t不宜\t中\t树林\t其他：试验用\n"
      "明\t佳\t女2\t光明\t\n"
      "浩\t常用\t男2\t水势盛大\t\n"
      "宇\t常用\t男1\t屋宇，天地四方\t\n")
                                             .value();
  return table;
}

// Given names behind 王 (4 strokes), one character, outer grid left out. By hand, 人/地/总 and
// their luck (penalties 人 12 for 凶, 地 12, 总 11):
//   华(14): 18 大吉, 15 大吉, 18 大吉        -> 100
//   江(7):  11 大吉,  8 吉,   11 大吉        -> 100
//   海(11): 15 大吉, 12 凶,   15 大吉        ->  88
//   山(3):   7 吉,    4 凶,    7 吉          ->  88
//   明(8):  12 凶,    9 凶,   12 凶          ->  65
// Weights (常用 8, 佳 6, 可 2; positive meaning 3; lean the baby's way 2, 3, 3 by strength, one
// step the other way -6, more: never; in the common names of older generations -3, in those of
// recent newborns +4):
//   华 8+3-3 = 8, 江 2, 海 8+3-3 (+3 for a boy), 山 8 (+2 boy, -6 girl), 明 6+3-3 (+3 girl, boy
//   never); 林 is 不宜 and never used. 海 and 山 tie at 96: the name hash puts 海 first.
Query TinyQuery() {
  Query q;
  q.table = &Fixture();
  q.surname = gbk("王");
  q.pool = gbk("明华林江海山");
  q.givenLength = 1;
  q.top = 10;
  q.minScore = 0;
  q.noRepeatInitial = q.noRepeatFinal = q.noThreeSameTone = q.noHomophone = false;
  q.avoidCommon = false;  // 华 and 明 are common given names on their own
  return q;
}

// "华111 江102 " (given name and blend).
std::string Names(const Result<std::vector<Found>>& r) {
  if (!r) return "error: " + test::utf8(r.error());
  std::string out;
  for (const Found& f : *r) out += test::utf8(f.given) + std::to_string(f.blend) + " ";
  return out;
}

TEST(BestNames, TinyPoolRankedByTheBlendAsWorkedByHand) {
  // Blend = score + weights; equal blends by the hash of the name, not by character order.
  ASSERT_LT(TieHash(gbk("海")), TieHash(gbk("山")));
  EXPECT_EQ(Names(FindBest(TinyQuery(), NoTalents{})), "华108 江102 海96 山96 明71 ");
  Query q = TinyQuery();
  q.sex = NameSex::kBoy;  // 明 leans girl: never; 海 and 山 gain
  EXPECT_EQ(Names(FindBest(q, NoTalents{})), "华108 江102 海99 山98 ");
  q.sex = NameSex::kGirl;  // 海 leans boy: never; 山 a little: loses
  EXPECT_EQ(Names(FindBest(q, NoTalents{})), "华108 江102 山90 明74 ");
  q.minScore = 80;  // the default: 明 (65) goes
  q.top = 2;
  EXPECT_EQ(Names(FindBest(q, NoTalents{})), "华108 江102 ");
}

TEST(BestNames, EachFilterAloneAndCombined) {
  struct Case {
    const char* what;
    void (*set)(Query&);
    const char* expected;
  };
  const Case cases[] = {
      {"min score", [](Query& q) { q.minScore = 88; }, "华108 江102 海96 山96 "},
      {"wanted element", [](Query& q) { q.wanted[0] = Element::kWater; }, "华108 江102 海96 "},
      {"avoid", [](Query& q) { q.avoid = gbk("华海"); }, "江102 山96 明71 "},
      {"max strokes", [](Query& q) { q.maxStrokes = 6; }, "华108 江102 山96 "},
      {"include", [](Query& q) { q.include = gbk("山"); }, "山96 "},
      {"include outside the pool and the table", [](Query& q) { q.include = gbk("森"); }, "森100 "},
      {"unsuitable as the pool", [](Query& q) { q.pool = gbk("林"); }, ""},
      {"the surname's character never again", [](Query& q) { q.pool = gbk("王华"); }, "华108 "},
      {"favourable first (山 is 土 and gains 3)",
       [](Query& q) {
         q.favourable = {Element::kEarth};
         q.ranking = Ranking::kFavourable;
       },
       "山99 华108 江102 海96 明71 "},
      {"tone pattern (wang2: P; 华2 P, 江1 P, 海3 Z, 山1 P, 明2 P)", [](Query& q) { q.tonePattern = "PZ"; },
       "海96 "},
      {"combined",
       [](Query& q) {
         q.minScore = 88;
         q.wanted[0] = Element::kWater;
         q.maxStrokes = 6;
         q.avoid = gbk("江");
       },
       "华108 "},
  };
  for (const Case& c : cases) {
    Query q = TinyQuery();
    c.set(q);
    EXPECT_EQ(Names(FindBest(q, NoTalents{})), c.expected) << c.what;
  }
}

TEST(BestNames, ReasonsAndMeaningsSayHowTheBlendAddsUp) {
  Query q = TinyQuery();
  q.minScore = 80;
  q.top = 1;
  auto reasonsOf = [](const Found& f) {
    std::vector<std::string> out;
    for (const std::string& r : f.reasons) out.push_back(test::utf8(r));
    return out;
  };
  auto found = FindBest(q, NoTalents{});
  ASSERT_TRUE(found && found->size() == 1);
  const Found& f = found->front();
  EXPECT_EQ(f.score, 100);
  EXPECT_EQ(test::utf8(f.meaning), "华：光彩");
  ASSERT_EQ(f.chars.size(), 1u);
  EXPECT_EQ(f.chars[0], Fixture().Find(gbk("华")));
  EXPECT_EQ(reasonsOf(f), (std::vector<std::string>{"得分 100 ≥ 80", "综合 108 = 得分 100 + 华 8",
                                                    "华常用，中，寓意好，老一辈名字常用"}));
  // 避开常见名 (on by default): 华 alone is one of the most common given names; 江 comes first.
  q.avoidCommon = true;
  found = FindBest(q, NoTalents{});
  ASSERT_TRUE(found && found->size() == 1);
  EXPECT_EQ(reasonsOf(found->front()),
            (std::vector<std::string>{"得分 100 ≥ 80", "综合 102 = 得分 100 + 江 2", "江可，中", "非常见名"}));
  EXPECT_EQ(test::utf8(found->front().meaning), "江：大河");
}

// Two-character names from the fixture behind 王: everything the list may hold, ranked.
Query PairQuery() {
  Query q = TinyQuery();
  q.givenLength = 2;
  q.pool = gbk("华江海山明浩宇林");
  q.top = 40;
  q.avoidCommon = true;
  return q;
}

TEST(BestNames, VarietyDoubledAndCommonNames) {
  Query q = PairQuery();
  auto given = [&] {
    std::vector<std::string> out;
    const auto found = FindBest(q, NoTalents{});
    for (const Found& f : found.value()) out.push_back(test::utf8(f.given));
    return out;
  };
  auto has = [](const std::vector<std::string>& v, const char* n) {
    return std::find(v.begin(), v.end(), n) != v.end();
  };
  // Seven usable characters: 21 pairs, each one way round only, none doubled; no first or second
  // character more than twice among the first ten; the names the cap held back come last, when
  // nothing else is left.
  std::vector<std::string> names = given();
  ASSERT_EQ(names.size(), 21u);
  EXPECT_FALSE(has(names, "浩宇"));  // one of the most common given names (宇浩 is not)
  EXPECT_FALSE(has(names, "华华"));
  std::map<std::string, int> first, second;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i < 10) {
      EXPECT_LE(++first[names[i].substr(0, 3)], 2) << names[i];
      EXPECT_LE(++second[names[i].substr(3)], 2) << names[i];
    }
    EXPECT_TRUE(seen.insert(names[i].substr(3) + names[i].substr(0, 3)).second) << names[i];
    seen.insert(names[i]);
  }
  for (const std::string& n : names) EXPECT_EQ(n.find("林"), std::string::npos) << n;
  q.avoidCommon = false;
  q.allowDoubled = true;
  names = given();
  EXPECT_EQ(names.size(), 28u);  // and the seven doubled
  EXPECT_TRUE(has(names, "华华"));
  // Without the variety rule the list is the blend's own order; with it, not.
  auto inBlendOrder = [&] {
    const auto found = FindBest(q, NoTalents{});
    for (std::size_t i = 1; i < found->size(); ++i)
      if ((*found)[i - 1].blend < (*found)[i].blend) return false;
    return true;
  };
  EXPECT_FALSE(inBlendOrder());
  q.varietyCap = 0;
  EXPECT_TRUE(inBlendOrder());
}

// The oracle: every name of the table scored one by one, filtered, sorted by blend and hash,
// then walked with the variety rules; the search must give the same list.
std::vector<std::string> Oracle(const Query& q, const ThreeTalentsLookup& talents) {
  struct Row {
    int value;
    std::uint32_t hash;
    std::string given;
  };
  std::vector<std::pair<std::string, int>> pool;
  for (const NamingChar& c : q.table->Rows())
    if (auto w = CharWeight(q, c.ch)) pool.emplace_back(c.ch, *w);
  std::vector<Row> rows;
  for (const auto& [a, wa] : pool)
    for (const auto& [b, wb] : pool) {
      const std::string full = q.surname + a + b;
      const int score = ScoreName(full, talents);
      if (score < q.minScore || a == b || a == q.surname || b == q.surname || !SoundPasses(q, full) ||
          IsCommonGivenName(a + b))
        continue;
      const HomophoneWarning w = HomophoneWarningOf(full);
      if (w == HomophoneWarning::kNear || w == HomophoneWarning::kExact) continue;
      rows.push_back({score + wa + wb, TieHash(a + b), a + b});
    }
  std::sort(rows.begin(), rows.end(),
            [](const Row& x, const Row& y) { return x.value != y.value ? x.value > y.value : x.hash < y.hash; });
  // The walk, the slow way: each time the best name after the cost of its characters' earlier
  // uses (5 each), none used more than twice at its position, no name the reverse of one taken.
  std::map<std::string, int> first, second;
  std::vector<std::string> out;
  std::vector<bool> used(rows.size());
  std::set<std::string> taken;  // never the same two characters the other way round
  while (out.size() < q.top) {
    int best = -1, bestValue = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const Row& r = rows[k];
      if (best >= 0 && r.value < bestValue) break;  // sorted: nothing further can do better
      const int f = first[r.given.substr(0, 2)], s = second[r.given.substr(2)];
      if (used[k] || f >= 2 || s >= 2 || taken.count(r.given.substr(2) + r.given.substr(0, 2))) continue;
      const int v = r.value - 5 * (f + s);
      if (best < 0 || v > bestValue || (v == bestValue && r.hash < rows[static_cast<std::size_t>(best)].hash)) {
        best = static_cast<int>(k);
        bestValue = v;
      }
    }
    if (best < 0) break;
    const Row& r = rows[static_cast<std::size_t>(best)];
    used[static_cast<std::size_t>(best)] = true;
    taken.insert(r.given);
    ++first[r.given.substr(0, 2)];
    ++second[r.given.substr(2)];
    out.push_back(test::utf8(r.given) + std::to_string(r.value));
  }
  return out;
}

TEST(BestNames, WholeTableMatchesScoringEveryName) {
  for (const NameSex sex : {NameSex::kBoy, NameSex::kGirl}) {
    Query q;
    q.table = &NamingChars();
    q.surname = gbk("李");
    q.sex = sex;
    q.top = 60;
    std::vector<std::string> got;
    const auto found = FindBest(q, NoTalents{});
    ASSERT_TRUE(found);
    for (const Found& f : *found) {
      got.push_back(test::utf8(f.given) + std::to_string(f.blend));
      // The lean is respected: nothing leaning clearly the other way.
      for (const NamingChar* c : f.chars) {
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c->fitness, NameFitness::kUnsuitable);
        EXPECT_GT(sex == NameSex::kBoy ? c->lean : -c->lean, -2) << test::utf8(f.given);
      }
    }
    EXPECT_EQ(got, Oracle(q, NoTalents{})) << (sex == NameSex::kBoy ? "boy" : "girl");
  }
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
  EXPECT_EQ(FindBest(q, NoTalents{})->size(), 5u);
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
    Query none;
    none.noRepeatInitial = none.noRepeatFinal = none.noThreeSameTone = false;
    Query q = none;
    q.noRepeatInitial = true;
    EXPECT_EQ(SoundPasses(q, gbk(c.name)), c.initial) << c.name << " initial";
    q = none;
    q.noRepeatFinal = true;
    EXPECT_EQ(SoundPasses(q, gbk(c.name)), c.final_) << c.name << " final";
    q = none;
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
