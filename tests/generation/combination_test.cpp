// The pure steps of the combination and poetry runs: extraction, cleaning, pairs, the buffer.
#include "generation/combination.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace nw {
namespace {

using test::gbk;
using test::utf8;

std::vector<std::string> Names(const std::string& buffer) {
  std::vector<std::string> out;
  for (const std::string& line : BufferLines(buffer)) out.push_back(utf8(line));
  return out;
}

TEST(Combination, ExtractionKeepsEverythingOutsideAscii) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"abc 圣,诚!", "圣诚"},
      {"圣，诚。\r\n杰 ！", "圣，诚。\r\n杰！"},  // full-width signs and line breaks stay
      {"Hello 123", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8(ExtractCombinationText(gbk(c.in))), c.out) << c.in;
}

TEST(Combination, CleaningDropsTheListedSignsOnly) {
  EXPECT_EQ(utf8(CleanCombinationText(gbk("圣，诚。杰；轩？\\\r\n'[鹤]<泽 　宇"))), "圣诚杰轩鹤泽宇");
  // Other full-width signs are paired like characters.
  EXPECT_EQ(utf8(CleanCombinationText(gbk("圣、诚！"))), "圣、诚！");
}

TEST(Combination, EveryOrderedPairSurnameFirst) {
  const std::string text = gbk("圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇");
  const auto names = Names(PairNamesBuffer(gbk("王"), text, false));
  ASSERT_EQ(names.size(), 441u);
  EXPECT_EQ(names.front(), "王圣圣");
  EXPECT_EQ(names[1], "王圣诚");
  EXPECT_EQ(names[21], "王诚圣");
  EXPECT_EQ(names.back(), "王宇宇");

  EXPECT_EQ(Names(PairNamesBuffer(gbk("王"), gbk("圣圣"), false)),
            (std::vector<std::string>{"王圣圣", "王圣圣", "王圣圣", "王圣圣"}));  // duplicates stay
  EXPECT_EQ(Names(PairNamesBuffer(gbk("欧阳"), gbk("圣"), true)), std::vector<std::string>{"欧阳圣圣"});
  EXPECT_TRUE(PairNamesBuffer(gbk("王"), "", false).empty());
  EXPECT_TRUE(BufferLines("").empty());
}

TEST(Combination, TheTwoRulesDifferOnlyInALastLoneByte) {
  const std::string odd = gbk("圣") + "x";
  EXPECT_EQ(BufferLines(PairNamesBuffer("", odd, true)).size(), 1u);   // the poetry rule
  EXPECT_EQ(BufferLines(PairNamesBuffer("", odd, false)).size(), 4u);  // the combination rule
}

TEST(PoemPool, ElementBoxesJoinedInOrderAndCleaned) {
  EXPECT_EQ(utf8(PoemCharacterPool({gbk("金"), gbk("林，"), gbk("海。\r\n"), gbk("？ 炎<>!"), gbk("　山?")})),
            "金林海炎山");
  EXPECT_EQ(PoemCharacterPool({"", "", "", "", ""}), "");
}

}  // namespace
}  // namespace nw
