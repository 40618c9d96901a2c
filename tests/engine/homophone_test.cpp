// Homophone warnings: the well-known teasing names, and ordinary names that must stay quiet.
#include "engine/homophone.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace nw {
namespace {

std::string G(const char* utf8) { return Utf8ToGbk(utf8); }

TEST(Homophone, TeasingNamesMatchTheirWords) {
  struct Case {
    const char* name;
    const char* word;
    bool exact;
  };
  const Case cases[] = {
      {"杜子腾", "肚子疼", true},  {"范统", "饭桶", true},  {"史珍香", "屎真香", true},
      {"杨伟", "阳痿", true},      {"杨威", "阳痿", false},  // same syllables, other tone
      {"沈京兵", "神经病", false},
  };
  for (const auto& c : cases) {
    auto m = CheckHomophones(G(c.name));
    ASSERT_TRUE(m) << c.name;
    ASSERT_FALSE(m->empty()) << c.name;
    EXPECT_EQ(m->front().word, G(c.word)) << c.name;
    EXPECT_EQ(HomophoneWarningOf(G(c.name)), c.exact ? HomophoneWarning::kExact : HomophoneWarning::kNear)
        << c.name;
    EXPECT_EQ(m->front().exact, c.exact) << c.name;
  }
}

TEST(Homophone, OrdinaryNamesAndSharedSyllablesGiveNoWarning) {
  // 范文 shares 饭桶's first syllable only; 史明 shares 屎真香's.
  for (const char* name : {"张伟", "王芳", "李娜", "刘洋", "陈静", "赵磊", "黄丽", "周杰", "吴敏", "孙浩然",
                           "范文", "史明", "杜甫"}) {
    auto m = CheckHomophones(G(name));
    ASSERT_TRUE(m) << name;
    EXPECT_EQ(HomophoneWarningOf(G(name)), HomophoneWarning::kNone) << name;
    EXPECT_TRUE(m->empty()) << name << " sounds like " << m->front().word;
  }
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
