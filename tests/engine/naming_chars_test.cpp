#include "engine/naming_chars.h"

#include <gtest/gtest.h>

#include "engine/chardata.h"
#include "tests/support/test_support.h"

namespace nw {
namespace {

using test::gbk;
using test::utf8;

TEST(NamingChars, ParsesRowsAndFindsThemByGbkCode) {
  const auto table = NamingCharTable::Parse(
      "# 字\t等级\t倾向\t字义\t不宜原因\tEnglish\n"
      "屎\t不宜\t中\t粪便\t粗俗\n"  // a line ending in a character: the next one still a row
      "浩\t常用\t男2\t水势盛大，引申为广大\t\tgreat, vast\n"
      "\n"
      "玥\t佳\t女3\t传说中的神珠\t\tmysterious gem\r\n");
  ASSERT_TRUE(table) << utf8(table.error());
  ASSERT_EQ(table->Rows().size(), 3u);
  const NamingChar* hao = table->Find(gbk("浩"));
  ASSERT_NE(hao, nullptr);
  EXPECT_EQ(hao->fitness, NameFitness::kCommon);
  EXPECT_EQ(hao->lean, 2);
  EXPECT_EQ(utf8(hao->meaning), "水势盛大，引申为广大");
  EXPECT_EQ(hao->gloss, "great, vast");
  const NamingChar* yue = table->Find(gbk("玥"));  // GBK only, outside GB2312
  ASSERT_NE(yue, nullptr);
  EXPECT_EQ(yue->lean, -3);
  EXPECT_EQ(yue->gloss, "mysterious gem");  // the CR of a CRLF line is not kept
  const NamingChar* shi = table->Find(gbk("屎"));
  ASSERT_NE(shi, nullptr);
  EXPECT_EQ(shi->fitness, NameFitness::kUnsuitable);
  EXPECT_EQ(utf8(shi->reason), "粗俗");
  EXPECT_EQ(table->Find(gbk("宇")), nullptr);
  EXPECT_EQ(table->Find("a"), nullptr);
  EXPECT_EQ(table->Find(gbk("浩宇")), nullptr);
  EXPECT_EQ(utf8(FitnessText(shi->fitness)) + utf8(LeanText(yue->lean)) + utf8(LeanText(0)), "不宜女3中");
}

TEST(NamingChars, BadRowsAreErrorsNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"浩\t常用\t男2\n", "字表第1行：少于四列"},
      {"# head\n浩\t很好\t男2\t大水\t\n", "字表第2行：等级不明"},
      {"浩\t常用\t男4\t大水\t\n", "字表第1行：倾向不明"},
      {"ab\t常用\t男2\t大水\t\n", "字表第1行：第一列不是一个汉字"},
      {"浩\t常用\t男2\t大水\t\n浩\t佳\t男2\t大水\t\n", "字表第2行：字重复"},
  };
  for (const Case& c : cases) {
    const auto table = NamingCharTable::Parse(c.text);
    ASSERT_FALSE(table) << c.text;
    EXPECT_EQ(utf8(table.error()), c.error) << c.text;
  }
}

// The shipped table: every GB2312 Hanzi has a row, and every row has every field: a fitness
// and lean, a meaning, a reason exactly when unsuitable and, where Unihan has a
// definition, the English gloss (it has none for 31 rare characters, 26 of them 不宜).
TEST(NamingChars, EveryRowOfTheShippedTableIsComplete) {
  const NamingCharTable& table = NamingChars();
  for (int lead = 0xB0; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      if (SimplifiedStrokes(ch) <= 0) continue;  // the five unassigned codes of row 0xD7
      if (gbk(utf8(ch)) != ch) continue;         // E3E9 comes back as E3E8 (汩/汨) from the converter
      EXPECT_NE(table.Find(ch), nullptr) << utf8(ch);
    }
  int usable = 0;
  for (const NamingChar& c : table.Rows()) {
    const std::string what = utf8(c.ch);
    EXPECT_GT(KangxiStrokes(c.ch), 0) << what;
    EXPECT_FALSE(c.meaning.empty()) << what;
    EXPECT_EQ(c.fitness == NameFitness::kUnsuitable, !c.reason.empty()) << what;
    if (IsHanzi(c.ch) && c.fitness != NameFitness::kUnsuitable) EXPECT_FALSE(c.gloss.empty()) << what;
    usable += c.fitness != NameFitness::kUnsuitable;
  }
  // The GBK-only characters common in today's names are in, and fit.
  for (const char* ch : {"玥", "珺", "琇", "瑄", "婳", "璟"}) {
    const NamingChar* c = table.Find(gbk(ch));
    ASSERT_NE(c, nullptr) << ch;
    EXPECT_NE(c->fitness, NameFitness::kUnsuitable) << ch;
  }
  EXPECT_TRUE(IsUnsuitableForName(gbk("屎")));
  EXPECT_FALSE(IsUnsuitableForName(gbk("浩")));
  EXPECT_FALSE(IsUnsuitableForName(gbk("龘")));  // not in the table: not marked
  EXPECT_GT(usable, 1500);
}

}  // namespace
}  // namespace nw
