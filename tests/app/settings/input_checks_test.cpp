#include "app/settings/input_checks.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace nw::app {
namespace {

using test::gbk;
using test::utf8;

TEST(InputChecksTest, SurnamesOfOneOrTwoHanziOnly) {
  for (const char* good : {"王", "欧阳", "陳", "尉遲"}) EXPECT_EQ(SurnameProblem(gbk(good)), "") << good;
  EXPECT_EQ(utf8(SurnameProblem("")), "请先输入姓氏");
  for (const char* bad : {"Smith", "123", "司马相", "王a", "Ｗ", "ab"})
    EXPECT_EQ(utf8(SurnameProblem(gbk(bad))), "姓氏须为一到两个汉字") << bad;
}

TEST(InputChecksTest, CharactersTheTablesCannotCountAreRefusedByName) {
  EXPECT_EQ(utf8(SurnameProblem(gbk("兙"))), "字库里没有“兙”的笔画和读音，无法用它取名评分");
  EXPECT_EQ(utf8(NameCharactersProblem(gbk("王兙瓧"))), "字库里没有“兙瓧”的笔画和读音，无法用它取名评分");
  for (const char* good : {"王玥", "珺", "疎", "曾长青"}) EXPECT_EQ(NameCharactersProblem(gbk(good)), "") << good;
}

TEST(InputChecksTest, BirthEntriesMustNameARealMoment) {
  EXPECT_EQ(BirthProblem({"2012", "05", "12", "12", "12"}), "");
  EXPECT_EQ(BirthProblem({"2024", "02", "29", "00", "00"}), "");
  EXPECT_EQ(utf8(BirthProblem({"2024", "02", "30", "12", "12"})), "没有这个出生时间：2024年02月30日12时12分");
  for (BirthTexts bad : std::initializer_list<BirthTexts>{{"2023", "02", "29", "12", "12"},
                                                          {"2012", "13", "01", "12", "12"},
                                                          {"2012", "05", "", "12", "12"},
                                                          {"2012", "05", "12", "24", "12"}})
    EXPECT_NE(BirthProblem(bad), "") << bad.month << "-" << bad.day << " " << bad.hour;
}

TEST(InputChecksTest, AThresholdNoScoreCanPassIsRefused) {
  for (const char* good : {"90", "99", "0", ""}) EXPECT_EQ(ThresholdProblem(good), "") << good;
  for (const char* bad : {"100", "150", "100.5"})
    EXPECT_EQ(utf8(ThresholdProblem(bad)), "评分最高100分，请设一个小于100的分数") << bad;
  for (const char* bad : {"abc", "9a", "-5", ".", "1.2.3", " 90"})
    EXPECT_EQ(utf8(ThresholdProblem(bad)), "分数须为0到99之间的数字") << bad;
}

}  // namespace
}  // namespace nw::app
