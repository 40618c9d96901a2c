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
  int tian, ren, di, wai, zong;
  const char* text;
};

TEST(ComputeFiveGrids, WorkedNamesOfEachLength) {
  const GridCase cases[] = {
      {"王浩", 5, 15, 12, 2, 15, "5,15,12,2,15"},
      {"李小龙", 8, 10, 19, 17, 26, "8,10,19,17,26"},
      {"欧阳建国", 32, 26, 20, 26, 52, "32,26,20,26,52"},
      // three characters are always one surname character and two given ones
      {"欧阳建", 16, 32, 26, 10, 41, "16,32,26,10,41"},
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

TEST(ComputeFiveGrids, UnsupportedLengthsGiveNoGrids) {
  // 2, 9 and 10 bytes, and the empty text
  for (const std::string& n : {gbk("王"), gbk("王小五子") + "x", gbk("王浩然之宇"), std::string()}) {
    FiveGrids g = ComputeFiveGrids(n);
    for (int v : {g.tian, g.ren, g.di, g.wai, g.zong}) EXPECT_EQ(v, kNoGrid) << n.size();
    EXPECT_EQ(FiveGridsText(g), ",,,,");
  }
  // A name of unlisted units has grids of 0, shown as such.
  EXPECT_EQ(FiveGridsText(ComputeFiveGrids("abcd")), "1,0,1,2,0");
}

TEST(ComputeFiveGrids, UnlistedCharactersCountZero) {
  // 王 + "ab": the second unit is no character of the table.
  FiveGrids g = ComputeFiveGrids(gbk("王") + "ab");
  EXPECT_EQ(FiveGridsText(g), "5,4,1,2,4");
}

TEST(LuckOfNumber, Classes) {
  const std::pair<int, const char*> cases[] = {
      {9, "凶"},    {7, "吉"},    {1, "大吉"}, {34, "大凶"}, {2, "大凶"}, {17, "半吉"}, {81, "大吉"},
      {45, "大吉"}, {47, "大吉"}, {68, "大吉"}, {51, "半吉"}, {55, "半吉"}, {72, "凶"},  {73, "吉"},
      {82, ""},     {100, ""},    {0, ""},     {10, "凶"},
      {kNoGrid, "大凶"},  // the empty grid was looked up as "0", which stands in every list
  };
  for (const auto& [n, luck] : cases) EXPECT_EQ(utf8(LuckText(LuckOfNumber(n))), luck) << n;
}

TEST(LuckOfNumber, EveryNumberFromOneToEightyOneHasOneClass) {
  std::map<std::string, int> counts;
  for (int i = 1; i <= 81; ++i) ++counts[utf8(LuckText(LuckOfNumber(i)))];
  const std::map<std::string, int> want = {{"大吉", 30}, {"半吉", 14}, {"吉", 3}, {"凶", 32}, {"大凶", 2}};
  EXPECT_EQ(counts, want);
}

TEST(ElementDigit, LastDigitFromElevenOn) {
  const std::pair<int, int> cases[] = {
      {20, 10}, {32, 2}, {9, 9}, {7, 7}, {11, 1}, {10, 10}, {0, 0}, {52, 2}, {kNoGrid, kNoGrid},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ElementDigit(in), out) << in;
}

TEST(ElementOfDigit, PairsOfDigitsPerElement) {
  const char* want[] = {"", "木", "木", "火", "火", "土", "土", "金", "金", "水", "水", ""};
  for (int d = 0; d <= 11; ++d) EXPECT_EQ(utf8(ElementText(ElementOfDigit(d))), want[d]) << d;
  EXPECT_EQ(ElementOfDigit(-1), Element::kNone);
}

TEST(ElementText, TextsAndBack) {
  for (int e = 0; e < kElementValues; ++e)
    EXPECT_EQ(ElementOfText(ElementText(static_cast<Element>(e))), static_cast<Element>(e));
  EXPECT_EQ(utf8(ElementText(Element::kMetal)), "金");
  EXPECT_EQ(ElementOfText(gbk("金木")), Element::kNone);
  EXPECT_EQ(ElementOfText("x"), Element::kNone);
}

TEST(GridDigits, OrderHeavenPersonEarthTotalOuterAndThreeTalents) {
  FiveGrids g = ComputeFiveGrids(gbk("王浩"));
  EXPECT_EQ(GridDigits(g), (std::array<int, 5>{5, 5, 2, 5, 2}));
  auto text = [](const ThreeTalents& t) {
    return utf8(ElementText(t.tian) + ElementText(t.ren) + ElementText(t.di));
  };
  EXPECT_EQ(text(ThreeTalentsOf(g)), "土土木");

  // 天 32, 人 26, 地 20, 总 52, 外 26: the outer grid is last.
  g = ComputeFiveGrids(gbk("欧阳建国"));
  EXPECT_EQ(GridDigits(g), (std::array<int, 5>{2, 6, 10, 2, 6}));
  EXPECT_EQ(text(ThreeTalentsOf(g)), "木土水");

  // Empty grids have digit 0 and no element.
  g = ComputeFiveGrids(gbk("王"));
  EXPECT_EQ(GridDigits(g), (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(ThreeTalentsOf(g).tian, Element::kNone);
}

}  // namespace
}  // namespace nw
