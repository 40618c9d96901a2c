// The one reading table: surnames read as surnames, given names as names read, one reading everywhere.
#include "engine/readings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/homophone.h"
#include "tests/support/test_support.h"

using nw::test::gbk;

namespace nw {
namespace {

TEST(Readings, FullNamesReadTheSurnameAsASurnameAndTheGivenNameAsANameReads) {
  const std::pair<const char*, const char*> cases[] = {
      {"曾长青", "zeng1 chang2 qing1"}, {"单雄信", "shan4 xiong2 xin4"}, {"尉迟恭", "yu4 chi2 gong1"},
      {"万俟卨", "mo4 qi2 xie4"},       {"王朝阳", "wang2 zhao1 yang2"}, {"王玥", "wang2 yue4"},
      {"解缙", "xie4 jin4"},            {"区长生", "ou1 chang2 sheng1"}, {"仇重阳", "qiu2 chong2 yang2"},
      {"朴晟", "piao2 sheng4"},         {"查朝", "zha1 zhao1"},          {"翟华", "zhai2 hua2"},
      {"缪任", "miao4 ren4"},           {"华纪", "hua4 ji4"},            {"任盖", "ren2 gai4"},
      {"纪燕", "ji3 yan4"},             {"盖曾", "ge3 ceng2"},           {"燕种", "yan1 zhong3"},
      {"种单", "chong2 dan1"},          {"欧阳建国", "ou1 yang2 jian4 guo2"},
      {"王乐", "wang2 le4/yue4"},       {"乐乐", "yue4 le4/yue4"},  // both naming readings said
  };
  for (const auto& [name, reading] : cases) EXPECT_EQ(FullNamePinyin(gbk(name)), reading) << name;
}

TEST(Readings, SurnamesAndSingleCharacters) {
  EXPECT_EQ(SurnameReading(gbk("尉迟")), "yu4 chi2");  // a compound surname reads as one
  EXPECT_EQ(SurnameReading(gbk("单于")), "chan2 yu2");
  EXPECT_EQ(SurnameReading(gbk("单")), "shan4");
  EXPECT_EQ(SurnameReading(gbk("秘")), "bi4");
  EXPECT_EQ(SurnameReading(gbk("曾")), "zeng1");
  EXPECT_EQ(SurnameReading(gbk("①")), "");
  EXPECT_EQ(NamingReading(gbk("曾")), "ceng2");
  EXPECT_EQ(NamingReadings(gbk("乐")), "le4/yue4");
  EXPECT_EQ(NamingReading(gbk("绿")), "lv4");
  EXPECT_EQ(NamingReading("a"), "");
  EXPECT_EQ(ToneOf("zeng1"), 1);
  EXPECT_EQ(ToneOf("zeng"), 0);
  EXPECT_EQ(Toneless("lv4"), "lv");
  EXPECT_EQ(SurnameBytes(gbk("尉迟恭")), 4u);
  EXPECT_EQ(SurnameBytes(gbk("尉恭")), 2u);
  EXPECT_EQ(SurnameBytes(gbk("王小明")), 2u);
  EXPECT_EQ(SurnameBytes(gbk("张王小明")), 4u);  // four characters: two for the surname, as the grids count
}

// Neutral only for the few characters no source gives a tone (氇 of 氆氇, dialect characters).
TEST(Readings, EveryReadingCarriesAToneNeutralOnlyWhereNoSourceHasAnother) {
  int read = 0, neutral = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      std::string_view naming = NamingReading(ch);
      if (naming.empty()) continue;
      ++read;
      const std::string surname = SurnameReading(ch);
      EXPECT_FALSE(surname.empty());
      for (std::string_view r : {naming, std::string_view(surname), SecondNamingReading(ch)}) {
        if (r.empty()) continue;  // no second naming reading
        const int tone = ToneOf(r);
        EXPECT_TRUE(tone >= 1 && tone <= 5) << r;
        neutral += tone == 5;
        EXPECT_EQ(Toneless(r).find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos) << r;
      }
    }
  EXPECT_GE(read, 20900);
  EXPECT_LE(neutral, 3 * 20);
  EXPECT_EQ(ToneOf(NamingReading(gbk("子"))), 3);  // zi3 in a name, not the neutral zi of 桌子
  EXPECT_EQ(ToneOf(NamingReading(gbk("们"))), 2);
}

TEST(Readings, HomophoneCheckAndNameReadingUseTheSameReadings) {
  // The report, the homophone check and the best-names search read a name the same way.
  auto r = NameReading(gbk("曾长青"));
  ASSERT_TRUE(r);
  EXPECT_EQ(std::string((*r)[0]) + " " + std::string((*r)[1]), "zeng1 chang2");
  EXPECT_FALSE(NameReading(gbk("王①")));
  // 单 as a surname is shan4, so 单身 (dan1 shen1) is not what 单申 sounds like; the given name's
  // 单 still reads dan1.
  EXPECT_EQ(FullNameReadings(gbk("王单"))->back(), "dan1");
}

}  // namespace
}  // namespace nw
