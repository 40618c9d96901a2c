#include "generation/candidates.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "generation/pools.h"
#include "generation/result_row.h"
#include "scripted_random.h"
#include "tests/support/test_support.h"
#include "text/gbk.h"

namespace nw {
namespace {

using test::gbk;
using test::ScriptedRandom;
using test::utf8;

std::string CharAt(const std::string& pool, int n) {
  return pool.substr(static_cast<std::size_t>(2 * (n - 1)), 2);
}

TEST(PoolsTest, HoldDistinctTwoByteCharactersWithTheirEnds) {
  struct Case {
    const std::string& pool;
    std::size_t bytes;
    const char* first;
    const char* last;
  };
  for (const Case& c : {Case{BoysPool(), 1990, "安", "迪"}, Case{GirlsPool(), 832, "爱", "草"}}) {
    ASSERT_EQ(c.pool.size(), c.bytes);
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < c.pool.size(); i += 2) {
      EXPECT_TRUE(IsLeadByte(static_cast<unsigned char>(c.pool[i]))) << i;
      distinct.insert(c.pool.substr(i, 2));
    }
    EXPECT_EQ(distinct.size(), c.bytes / 2);
    EXPECT_EQ(c.pool.substr(0, 2), gbk(c.first));
    EXPECT_EQ(c.pool.substr(c.bytes - 2), gbk(c.last));
    EXPECT_EQ(GbkToUtf8(c.pool).find('?'), std::string::npos);
  }
  // The characters at the edge of what the drawing rule reaches.
  EXPECT_EQ(CharAt(BoysPool(), 503), gbk("荐"));
  EXPECT_EQ(CharAt(BoysPool(), 504), gbk("深"));
  EXPECT_EQ(CharAt(GirlsPool(), 213), gbk("瑶"));
  EXPECT_EQ(CharAt(GirlsPool(), 214), gbk("叶"));
  EXPECT_EQ(&PoolOf(Sex::kBoy), &BoysPool());
  EXPECT_EQ(&PoolOf(Sex::kGirl), &GirlsPool());
}

TEST(PickCharacterTest, PositionRuleForEachDraw) {
  const std::string& boys = BoysPool();
  struct Case {
    int r;
    int character;  // 1-based character of the pool
  };
  // Odd r lands on byte r + 10, even r on byte r + 1.
  for (Case c : {Case{1, 6}, Case{2, 2}, Case{3, 7}, Case{4, 3}, Case{994, 498}, Case{995, 503}}) {
    ScriptedRandom random({c.r});
    EXPECT_EQ(PickCharacter(boys, random), CharAt(boys, c.character)) << c.r;
    EXPECT_EQ(random.lastRange_, std::make_pair(1, 995));
  }
}

TEST(PickCharacterTest, ShortTextsGiveWhatIsThere) {
  const std::string two = gbk("甲乙");  // m = 2
  ScriptedRandom random({1, 2});
  EXPECT_EQ(PickCharacter(two, random), "");  // byte 11 lies beyond the end
  EXPECT_EQ(PickCharacter(two, random), gbk("乙"));
  EXPECT_EQ(PickCharacter("", random), "");
  EXPECT_EQ(PickCharacter("x", random), "");
  // Eleven bytes: m = 5 and r = 1 reaches the last byte alone.
  ScriptedRandom one({1});
  EXPECT_EQ(PickCharacter(gbk("甲乙丙丁戊") + "z", one), "z");
}

TEST(PickCharacterTest, DrawsEveryReachableCharacterAndNothingElse) {
  struct Case {
    const std::string& pool;
    int lastReachable;
  };
  for (const Case& c : {Case{BoysPool(), 503}, Case{GirlsPool(), 213}}) {
    SeededRandom random(7);
    std::map<std::string, int> counts;
    for (int i = 0; i < 200000; ++i) ++counts[PickCharacter(c.pool, random)];
    std::map<std::string, int> expected;
    for (int n = 2; n <= c.lastReachable; ++n) expected[CharAt(c.pool, n)] = 0;
    for (const auto& [ch, n] : counts) EXPECT_TRUE(expected.count(ch)) << utf8(ch);
    for (const auto& [ch, n] : expected) EXPECT_TRUE(counts.count(ch)) << utf8(ch);
    EXPECT_FALSE(counts.count(c.pool.substr(0, 2)));
    EXPECT_FALSE(counts.count(c.pool.substr(c.pool.size() - 2)));
  }
}

TEST(ElementSetsTest, FillAppendsEachCharacterOnceToItsElementPerCall) {
  // 林 and 森 are wood, 江 water, 甲 has no element; "Ａ" becomes half width first.
  std::map<std::string, std::string> elements = {
      {gbk("林"), gbk("木")}, {gbk("森"), gbk("木")}, {gbk("江"), gbk("水")}, {"A", gbk("金")}};
  auto elementOf = [&](std::string_view ch) {
    auto it = elements.find(std::string(ch));
    return it == elements.end() ? std::string() : it->second;
  };
  MemoryElementSets sets;
  const std::string pool = gbk("林江甲森林Ａ");
  FillElementSets(pool, sets, elementOf);
  EXPECT_EQ(sets.Text(ElementIndex(gbk("木"))), gbk("林森"));
  EXPECT_EQ(sets.Text(ElementIndex(gbk("水"))), gbk("江"));
  EXPECT_EQ(sets.Text(ElementIndex(gbk("金"))), "A");
  EXPECT_EQ(sets.Text(ElementIndex(gbk("火"))), "");
  // A second fill appends the pool again behind what is there.
  FillElementSets(pool, sets, elementOf);
  EXPECT_EQ(sets.Text(ElementIndex(gbk("木"))), gbk("林森林森"));
  EXPECT_EQ(sets.Text(ElementIndex(gbk("水"))), gbk("江江"));
}

TEST(ElementSetsTest, ElementNamesInBoxOrder) {
  const char* names[] = {"金", "木", "水", "火", "土"};
  for (int i = 0; i < kElementCount; ++i) {
    EXPECT_EQ(ElementName(i), gbk(names[i]));
    EXPECT_EQ(ElementIndex(gbk(names[i])), i);
  }
  EXPECT_EQ(ElementIndex(""), -1);
  EXPECT_EQ(ElementIndex(gbk("木木")), -1);
}

TEST(GivenNameTest, RestrictionTextsReplaceThePoolPerCharacter) {
  const std::string pool = BoysPool();
  const std::string wood = gbk("林森松柏");  // m = 4
  ScriptedRandom random({2, 4, 2, 2});
  // r = 2 -> byte 3 (森); r = 4 -> byte 5 (松), and the pool's byte 3 is its second character.
  EXPECT_EQ(ThreeCharacterGivenName(pool, wood, wood, random), gbk("森松"));
  EXPECT_EQ(ThreeCharacterGivenName(pool, std::nullopt, wood, random), CharAt(pool, 2) + gbk("森"));
  // An empty set shortens the name by its character.
  ScriptedRandom more({2, 2});
  EXPECT_EQ(ThreeCharacterGivenName(pool, std::string(), std::nullopt, more), CharAt(pool, 2));
  ScriptedRandom once({4});
  EXPECT_EQ(TwoCharacterGivenName(pool, once), CharAt(pool, 3));
}

TEST(FixedCharacterTest, ReplacesTwoBytesAtTheChosenPosition) {
  struct Case {
    const char* name;
    const char* position;
    const char* fixed;
    const char* expected;
  };
  for (const Case& c : {
           Case{"王浩宇", "2", "玉", "王玉宇"},
           Case{"王浩宇", "3", "玉", "王浩玉"},
           Case{"王浩宇", "", "玉", "王浩玉"},       // anything but "2" means the third
           Case{"欧阳浩宇", "2", "玉", "欧玉浩宇"},  // bytes, whatever the surname
           Case{"王浩宇", "2", "", "王宇"},          // empty fixed text removes the pair
           Case{"王浩宇", "3", "玉兰", "王浩玉兰"},  // a longer one goes in whole
           Case{"王浩", "3", "玉", "王浩玉"},
       }) {
    EXPECT_EQ(utf8(FixedCharacter(gbk(c.name), gbk(c.position), gbk(c.fixed))), c.expected)
        << c.name << " " << c.position;
  }
}

TEST(ResultRowTest, TagAndThreshold) {
  EXPECT_EQ(ResultRowText(gbk("王浩宇"), 100), gbk("王浩宇【100分】"));
  EXPECT_EQ(ResultRowText({gbk("王浩宇"), 92}), gbk("王浩宇【 92分】"));
  EXPECT_EQ(ResultRowText(gbk("王浩"), 5), gbk("王浩【 5分】"));

  struct Case {
    int score;
    const char* threshold;
    bool listed;
  };
  for (const Case& c : {Case{90, "90", false}, Case{91, "90", true}, Case{100, "99", true},
                        Case{91, "９０", true}, Case{90, "９０", false}, Case{1, "abc", true},
                        Case{0, "", false}, Case{95, "95.5", false}, Case{96, "95.5", true}}) {
    EXPECT_EQ(PassesThreshold(c.score, gbk(c.threshold)), c.listed) << c.score << " vs " << c.threshold;
  }
}

TEST(SeenNamesTest, ExactBytesAndReportsNewness) {
  SeenNameSet seen;
  EXPECT_TRUE(seen.Add(gbk("王浩宇")));
  EXPECT_FALSE(seen.Add(gbk("王浩宇")));
  EXPECT_TRUE(seen.Add(gbk("王浩宇【 92分】")));  // rows and names are different texts
  EXPECT_TRUE(seen.Add("a"));
  EXPECT_TRUE(seen.Add("A"));
  EXPECT_TRUE(seen.Contains("a"));
}

}  // namespace
}  // namespace nw
