// The two English-name lists: counts, order, the quoted entries and the four-part shape.
#include "generation/english_names.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace nw {
namespace {

using test::gbk;

// The English name at the front of an entry (ASCII letters).
std::string NameOf(const std::string& entry) {
  std::size_t n = 0;
  while (n < entry.size() && static_cast<unsigned char>(entry[n]) < 0x80) ++n;
  return entry.substr(0, n);
}

TEST(EnglishNames, CountsEndsAndLineBreaks) {
  const std::vector<std::string> boys = EnglishNameEntries(Sex::kBoy);
  const std::vector<std::string> girls = EnglishNameEntries(Sex::kGirl);
  ASSERT_EQ(boys.size(), 499u);
  ASSERT_EQ(girls.size(), 390u);
  EXPECT_EQ(NameOf(boys.front()), "Aaron");
  EXPECT_EQ(NameOf(boys.back()), "Ziv");
  EXPECT_EQ(NameOf(girls.front()), "Abigail");
  EXPECT_EQ(NameOf(girls.back()), "Zora");
  const std::string& boysText = EnglishNameList(Sex::kBoy);
  const std::string& girlsText = EnglishNameList(Sex::kGirl);
  EXPECT_EQ(boysText.substr(boysText.size() - 2), "\r\n");
  EXPECT_NE(girlsText.substr(girlsText.size() - 2), "\r\n");
  EXPECT_EQ(boysText.find('\n', 0), boysText.find("\r\n") + 1);
}

TEST(EnglishNames, QuotedEntriesByteForByte) {
  const std::vector<std::string> boys = EnglishNameEntries(Sex::kBoy);
  const std::vector<std::string> girls = EnglishNameEntries(Sex::kGirl);
  EXPECT_EQ(boys[0], gbk("Aaron艾伦希伯来巍然的高山；受神启示的。"));
  EXPECT_EQ(boys[2], gbk("Abel埃布尔希伯来气息；呼吸。"));
  EXPECT_EQ(boys.back(), gbk("Ziv日杰夫斯拉夫到处充满活力及快乐。"));
  EXPECT_EQ(girls[0], gbk("Abigail艾比盖希伯来父亲很高兴；得意的父亲"));
  EXPECT_EQ(girls[1], gbk("Ada艾达英国增光；快乐的；美丽"));
  EXPECT_EQ(girls.back(), gbk("Zora若拉斯拉夫黎明"));
  std::vector<std::string> valentines;
  for (const std::string& e : boys)
    if (NameOf(e) == "Valentine") valentines.push_back(e);
  EXPECT_EQ(valentines, (std::vector<std::string>{gbk("Valentine范伦铁恩拉丁健康的人或强壮的人。"),
                                                  gbk("Valentine范伦丁英国有价值的，强壮的。")}));
}

TEST(EnglishNames, EveryEntryHasANameAndChineseText) {
  for (Sex sex : {Sex::kBoy, Sex::kGirl}) {
    char previousInitial = 'A';
    for (const std::string& e : EnglishNameEntries(sex)) {
      const std::string name = NameOf(e);
      ASSERT_FALSE(name.empty()) << test::utf8(e);
      for (char c : name) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << name;
      EXPECT_GE(e.size(), name.size() + 8) << name;       // transliteration, origin and meaning follow
      EXPECT_EQ(e.find('?'), std::string::npos) << name;  // every character fits GBK
      EXPECT_GE(name[0], previousInitial) << name;        // A to Z by initial
      previousInitial = name[0];
    }
  }
}

}  // namespace
}  // namespace nw
