#include "engine/grids.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/test_support.h"

using nw::test::gbk;
using nw::test::utf8;

namespace nw {
namespace {

struct GridCase {
  const char* name;
  const char* tian;
  const char* ren;
  const char* di;
  const char* wai;
  const char* zong;
  const char* text;
};

TEST(ComputeFiveGrids, WorkedNamesOfEachLength) {
  const GridCase cases[] = {
      {"王浩", "5", "15", "12", "2", "15", "5,15,12,2,15"},
      {"李小龙", "8", "10", "19", "17", "26", "8,10,19,17,26"},
      {"欧阳建国", "32", "26", "20", "26", "52", "32,26,20,26,52"},
      // three characters are always one surname character and two given ones
      {"欧阳建", "16", "32", "26", "10", "41", "16,32,26,10,41"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FiveGrids g = ComputeFiveGrids(gbk(c.name));
    EXPECT_EQ(g.tian, c.tian);
    EXPECT_EQ(g.ren, c.ren);
    EXPECT_EQ(g.di, c.di);
    EXPECT_EQ(g.wai, c.wai);
    EXPECT_EQ(g.zong, c.zong);
    EXPECT_EQ(FiveGridsText(g), c.text);
  }
}

TEST(ComputeFiveGrids, UnsupportedLengthsGiveEmptyGrids) {
  // 2, 9 and 10 bytes, and the empty text
  for (const std::string& n : {gbk("王"), gbk("王小五子") + "x", gbk("王浩然之宇"), std::string()}) {
    FiveGrids g = ComputeFiveGrids(n);
    EXPECT_TRUE(g.tian.empty() && g.ren.empty() && g.di.empty() && g.wai.empty() && g.zong.empty())
        << n.size();
    EXPECT_EQ(FiveGridsText(g), ",,,,");
  }
}

TEST(ComputeFiveGrids, UnlistedCharactersCountZero) {
  // 王 + "ab": the second unit is no character of the table.
  FiveGrids g = ComputeFiveGrids(gbk("王") + "ab");
  EXPECT_EQ(FiveGridsText(g), "5,4,1,2,4");
}

TEST(LuckOfNumber, ClassesAndThePaddedWriteBack) {
  struct Case {
    const char* in;
    const char* luck;
    const char* after;
  };
  const Case cases[] = {
      {"9", "凶", "09"},   {"7", "吉", "07"},    {"1", "大吉", "01"},  {"34", "大凶", "34"},
      {"2", "大凶", "02"}, {"17", "半吉", "17"}, {"81", "大吉", "81"}, {"45", "大吉", "45"},
      {"47", "大吉", "47"}, {"68", "大吉", "68"}, {"51", "半吉", "51"}, {"55", "半吉", "55"},
      {"72", "凶", "72"},   {"73", "吉", "73"},   {"82", "", "82"},     {"100", "", "100"},   {"0", "", "00"},
      {"", "大凶", "0"},  // the one-character text "0" stands in every list; the last wins
      {"10", "凶", "10"},
  };
  for (const auto& c : cases) {
    std::string n = c.in;
    EXPECT_EQ(utf8(LuckOfNumber(n)), c.luck) << c.in;
    EXPECT_EQ(n, c.after) << c.in;
  }
}

TEST(LuckOfNumber, EveryNumberFromOneToEightyOneHasOneClass) {
  std::map<std::string, int> counts;
  for (int i = 1; i <= 81; ++i) {
    std::string n = std::to_string(i);
    ++counts[utf8(LuckOfNumber(n))];
  }
  const std::map<std::string, int> want = {{"大吉", 30}, {"半吉", 14}, {"吉", 3}, {"凶", 32}, {"大凶", 2}};
  EXPECT_EQ(counts, want);
}

TEST(ElementDigit, LastDigitFromElevenOn) {
  const std::pair<const char*, const char*> cases[] = {
      {"20", "10"}, {"32", "2"}, {"9", "9"},  {"07", "07"}, {"11", "1"},
      {"10", "10"}, {"0", "0"},  {"52", "2"}, {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ElementDigit(in), out) << in;
}

TEST(ElementOfDigit, PairsOfDigitsPerElement) {
  const char* want[] = {"", "木", "木", "火", "火", "土", "土", "金", "金", "水", "水", ""};
  for (int d = 0; d <= 11; ++d) EXPECT_EQ(utf8(ElementOfDigit(d)), want[d]) << d;
  EXPECT_EQ(ElementOfDigit(-1), "");
}

TEST(GridDigits, OrderHeavenPersonEarthTotalOuterAndThreeTalents) {
  FiveGrids g = ComputeFiveGrids(gbk("王浩"));
  EXPECT_EQ(GridDigits(g), (std::array<int, 5>{5, 5, 2, 5, 2}));
  ThreeTalents t = ThreeTalentsOf(g);
  EXPECT_EQ(utf8(t.tian + t.ren + t.di), "土土木");

  // 天 32, 人 26, 地 20, 总 52, 外 26: the outer grid is last.
  g = ComputeFiveGrids(gbk("欧阳建国"));
  EXPECT_EQ(GridDigits(g), (std::array<int, 5>{2, 6, 10, 2, 6}));
  t = ThreeTalentsOf(g);
  EXPECT_EQ(utf8(t.tian + t.ren + t.di), "木土水");

  // Empty grids have digit 0 and no element.
  g = ComputeFiveGrids(gbk("王"));
  EXPECT_EQ(GridDigits(g), (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(ThreeTalentsOf(g).tian, "");
}

}  // namespace
}  // namespace nw
