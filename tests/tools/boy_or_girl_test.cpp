// The boy-or-girl table and its texts.
#include "tools/boy_or_girl.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace nw::tools {
namespace {

using test::gbk;

TEST(ConceptionMonths, EveryMonthBelongsToExactlyOneSex) {
  for (int age = kFirstMotherAge; age <= kLastMotherAge; ++age) {
    std::vector<int> all = ConceptionMonths(age, WishedSex::kBoy);
    const std::vector<int> girl = ConceptionMonths(age, WishedSex::kGirl);
    all.insert(all.end(), girl.begin(), girl.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << age;
  }
  EXPECT_EQ(ConceptionMonths(21, WishedSex::kBoy), std::vector<int>{1});
  EXPECT_EQ(ConceptionMonths(31, WishedSex::kGirl), (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(ConceptionMonths(45, WishedSex::kBoy), (std::vector<int>{2, 3, 7, 9, 11, 12}));
  EXPECT_TRUE(ConceptionMonths(17, WishedSex::kBoy).empty());
  EXPECT_TRUE(ConceptionMonths(46, WishedSex::kGirl).empty());
}

TEST(ConceptionResult, TheExampleAndItsSpacing) {
  EXPECT_EQ(
      BoyOrGirlAnswer("", "21", gbk("小王子")),
      gbk("亲爱的网友,你好\r\n您如果想生个小王子，那么建议您在农历 今年 ：一月   明年：二月 三月 五月 八月  "
          "怀孕的话机会比较大！"));
  EXPECT_EQ(ConceptionResultText("18", gbk("小公主")),
            gbk("您如果想生个小公主，那么建议您在农历 今年 ：一月 三月   明年：二月 四月 五月 十一月 十二月  "
                "怀孕的话机会比较大！"));
}

TEST(ConceptionResult, FortyFiveListsTwelveMonthsForNextYear) {
  const std::string twelve =
      gbk("明年：一月 二月 三月 四月 五月 六月 七月 八月 九月 十月 十一月 十二月  怀孕");
  for (const char* sex : {"小王子", "小公主"})
    EXPECT_NE(ConceptionResultText("45", gbk(sex)).find(twelve), std::string::npos) << sex;
}

TEST(ConceptionResult, AnyOtherTextSaysWhatTheTableTakes) {
  const std::string told = gbk("亲爱的网友,你好\r\n表中只有18到45岁的年龄：请选择年龄，并选择小王子或小公主。");
  for (const char* age : {"46", "99", "abc", "17", " 21", "21岁", ""})
    EXPECT_EQ(BoyOrGirlAnswer("", gbk(age), gbk("小王子")), told) << age;
  EXPECT_EQ(BoyOrGirlAnswer("", "30", gbk("男孩")), told);
  EXPECT_EQ(BoyOrGirlGreeting(gbk("李娜")), gbk("亲爱的李娜,你好"));
}

TEST(BoyOrGirlLists, AgesAndMonths) {
  const std::vector<std::string> ages = MotherAgeItems();
  ASSERT_EQ(ages.size(), 28u);
  EXPECT_EQ(ages.front(), "18");
  EXPECT_EQ(ages.back(), "45");
  const std::vector<std::string> months = LunarMonthItems();
  ASSERT_EQ(months.size(), 12u);
  EXPECT_EQ(months.front(), "1");
  EXPECT_EQ(months.back(), "12");
}

}  // namespace
}  // namespace nw::tools
