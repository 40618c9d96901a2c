// Homophone warnings: the well-known teasing names, and ordinary names that must stay quiet.
#include "engine/homophone.h"

#include <gtest/gtest.h>

#include "engine/readings.h"
#include "text/gbk.h"

namespace nw {
namespace {

std::string G(const char* utf8) { return Utf8ToGbk(utf8); }

TEST(Homophone, TeasingNamesAreWarnedWithTheirWord) {
  struct Case {
    const char* name;
    const char* word;
    bool exact;  // false: one tone differs (近音), warned because the word is strong
  };
  const Case cases[] = {
      {"庞光", "膀胱", true},     {"魏生津", "卫生巾", true},  {"吴仁耀", "无人要", true},
      {"姬从良", "从良", true},   {"梅良心", "没良心", true},  {"毕云涛", "避孕套", false},
      {"贾正经", "假正经", true}, {"郝色", "好色", false},     {"杜子腾", "肚子疼", true},
      {"范统", "饭桶", true},     {"史珍香", "屎真香", true},  {"杨伟", "阳痿", true},
      {"杨威", "阳痿", false},    {"朱逸群", "猪一群", false},  {"胡丽晶", "狐狸精", false},
      {"宋钟", "送终", true},     {"夏流", "下流", true},      {"杜琪燕", "肚脐眼", false},
      {"秦寿生", "禽兽", true},   {"范剑", "犯贱", true},      {"刘产", "流产", true},
      // The kinds of words beyond the first joke list: a three-syllable word over the whole
      // name, a body word, a near one for a strong word, an infamous namesake, a mild unlucky word.
      {"梅有钱", "没有钱", true}, {"殷道", "阴道", true},      {"卜举", "不举", false},
      {"陈诗美", "陈世美", false}, {"吴常", "无常", true},
      // A three-syllable word is heard through two tones off: 神经病 shen2 jing1 bing4.
      {"沈京兵", "神经病", false},
      // Kinds the word list was grown by: a 好 phrase, a strong insult one tone off, a mocked
      // character of fiction, a funeral word over two given-name characters.
      {"郝建", "好贱", true},     {"阮丹", "软蛋", false},      {"岳不群", "岳不群", true},
      {"林中筠", "临终", true},   {"马芬", "马粪", false},
  };
  for (const auto& c : cases) {
    auto m = CheckHomophones(G(c.name));
    ASSERT_TRUE(m) << c.name;
    ASSERT_FALSE(m->empty()) << c.name;
    EXPECT_EQ(m->front().word, G(c.word)) << c.name;
    EXPECT_EQ(m->front().exact, c.exact) << c.name;
    EXPECT_EQ(HomophoneWarningOf(G(c.name)), c.exact ? HomophoneWarning::kExact : HomophoneWarning::kNear)
        << c.name;
  }
}

TEST(Homophone, OrdinaryNamesAndNearMissesGiveNoWarning) {
  // 吴永梅: 无用 with one tone different, but 无用 is only unlucky (mild); 段明华: 短命 with both
  // tones different; 范文, 史明: one shared syllable;
  // 吴仁杰: 无人 is no word of the list, 无人要 needs all three. One tone from a word that is
  // vulgar or grim but mild because common names sit one tone from it: 姚杰 (窑姐), 宋思涵 (送死),
  // 钟峰 (中风), 王文毅 (瘟疫), 杨诗涵 (羊屎), 高超 (高潮). Words left out because they are
  // common names: 杜琪 (肚脐), 王玲 (亡灵).
  for (const char* name : {"张伟", "王芳", "李娜", "刘洋", "陈静", "赵磊", "黄丽", "周杰", "吴敏", "孙浩然",
                           "范文", "史明", "杜甫", "吴永梅", "段明华", "吴仁杰", "王子涵",
                           "李欣怡", "张浩宇", "欧阳子轩", "姚杰", "宋思涵", "钟峰", "王文毅", "杨诗涵",
                           "高超", "杜琪", "王玲"}) {
    auto m = CheckHomophones(G(name));
    ASSERT_TRUE(m) << name;
    EXPECT_EQ(HomophoneWarningOf(G(name)), HomophoneWarning::kNone) << name;
    EXPECT_TRUE(m->empty()) << name << " sounds like " << GbkToUtf8(std::string(m->front().word));
  }
}

TEST(Homophone, OnlyTheWholeNameAndNeighbouringPairsAreCompared) {
  // 肚子疼 spread over a four-character name is no run of the name's pairs or the whole.
  EXPECT_EQ(HomophoneWarningOf(G("杜子腾飞")), HomophoneWarning::kNone);
  // 断子绝孙 as the whole of a four-character name.
  EXPECT_EQ(HomophoneWarningOf(G("段子决孙")), HomophoneWarning::kExact);
}

TEST(Homophone, SurnameIsReadAsASurname) {
  auto r = NameReading(G("曾子墨"));
  ASSERT_TRUE(r);
  EXPECT_EQ((*r)[0], "zeng1");
  EXPECT_EQ(NamingReading(G("曾")), "ceng2");  // the same character in a given name
  EXPECT_EQ((*NameReading(G("单申")))[0], "shan4");
  EXPECT_EQ((*NameReading(G("单申")))[1], "shen1");
}

TEST(Homophone, ReadingAndRefusals) {
  auto r = NameReading(G("杜子腾"));
  ASSERT_TRUE(r);
  EXPECT_EQ((*r)[0], "du4");
  EXPECT_EQ((*r)[1], "zi3");  // a name's 子 is read with its tone, not the neutral one of 桌子
  EXPECT_EQ((*r)[2], "teng2");
  // Not Hanzi, half a character, outside the GB2312 Hanzi area (a full-width letter).
  for (std::string bad : {std::string(), std::string("Tom"), G("杜") + "a", G("杜") + "\xb6", G("杜Ａ")}) {
    EXPECT_FALSE(CheckHomophones(bad)) << bad;
    EXPECT_EQ(HomophoneWarningOf(bad), HomophoneWarning::kUnreadable) << bad;
  }
  // A long name goes past the check's fixed buffer and still matches at its end.
  EXPECT_EQ(HomophoneWarningOf(G("欧阳司马上官诸葛范统")), HomophoneWarning::kExact);
  auto m = CheckHomophones(G("范统"));
  EXPECT_NE(HomophonesJson(G("范统"), *NameReading(G("范统")), *m).find(G("\"word\":\"饭桶\"")),
            std::string::npos);
}

}  // namespace
}  // namespace nw
