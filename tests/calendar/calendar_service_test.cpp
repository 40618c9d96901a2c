// The small operations of the calendar service: sixty-cycle names, na-yin, zodiac animals,
// solar terms and the lunar month lists.
#include "calendar/calendar_service.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/test_support.h"
#include "text/datetime.h"

namespace nw::calendar {
namespace {

using nw::test::gbk;
using nw::test::utf8;

TEST(CycleName, StemAndBranchOfEachPosition) {
  struct Case {
    int n;
    const char* name;
  } cases[] = {{1, "甲子"}, {2, "乙丑"}, {11, "甲戌"}, {13, "丙子"}, {38, "辛丑"}, {60, "癸亥"}};
  for (const auto& c : cases) EXPECT_EQ(utf8(CycleName(c.n)), c.name) << c.n;
  std::set<std::string> names;
  for (int n = 1; n <= 60; ++n) {
    ASSERT_EQ(CycleName(n).size(), 4u) << n;
    names.insert(CycleName(n));
  }
  EXPECT_EQ(names.size(), 60u);
  for (int n : {0, -1, 61, 1000}) EXPECT_EQ(CycleName(n), "") << n;
}

TEST(NaYin, PairsOfPositionsShareAName) {
  struct Case {
    const char* ganZhi;
    const char* naYin;
  } cases[] = {{"甲子", "海中金"}, {"乙丑", "海中金"}, {"丙寅", "炉中火"}, {"庚子", "壁上土"},
               {"壬寅", "金泊金"}, {"癸卯", "金泊金"}, {"壬子", "桑松木"}, {"癸亥", "大海水"}};
  for (const auto& c : cases) EXPECT_EQ(utf8(NaYin(gbk(c.ganZhi))), c.naYin) << c.ganZhi;
  for (int n = 1; n <= 60; n += 2) {
    EXPECT_FALSE(NaYin(CycleName(n)).empty());
    EXPECT_EQ(NaYin(CycleName(n)), NaYin(CycleName(n + 1))) << n;
    if (n > 1) EXPECT_NE(NaYin(CycleName(n)), NaYin(CycleName(n - 1))) << n;
  }
  for (const char* bad : {"", "甲", "甲丑", "甲子 ", "子甲", "甲子甲子", "ab"})
    EXPECT_EQ(NaYin(gbk(bad)), "") << bad;
}

TEST(Zodiac, AnimalAndPositionFromYearFour) {
  struct Case {
    int year;
    const char* animal;
    int position;
  } cases[] = {{4, "鼠", 1},    {15, "猪", 12},  {1901, "牛", 2},
               {2012, "龙", 5}, {2013, "蛇", 6}, {2048, "龙", 5}};
  for (const auto& c : cases) {
    const ZodiacAnimal z = ZodiacOf(c.year);
    EXPECT_EQ(utf8(z.name), c.animal) << c.year;
    EXPECT_EQ(z.position, c.position) << c.year;
  }
  for (int year : {3, 0, -8}) {
    EXPECT_EQ(ZodiacOf(year).name, "") << year;
    EXPECT_EQ(ZodiacOf(year).position, 0) << year;
  }
}

TEST(SolarTerm, YearsAndNumbersInRange) {
  for (auto [year, term] : {std::pair{1879, 1}, {2080, 1}, {2013, 0}, {2013, 25}, {2013, -1}}) {
    EXPECT_EQ(SolarTerm(year, term), kNoDateTime) << year << " " << term;
  }
  EXPECT_NE(SolarTerm(1880, 1), kNoDateTime);
  EXPECT_NE(SolarTerm(2079, 24), kNoDateTime);
  // 小寒 and 大寒 are the January ones of the same year; the others run on through the year.
  for (int year : {1880, 1950, 2079}) {
    EXPECT_EQ(SolarTerm(year, 23).month, 1) << year;
    EXPECT_EQ(SolarTerm(year, 24).month, 1) << year;
    EXPECT_LT(SolarTerm(year, 23), SolarTerm(year, 24));
    EXPECT_LT(SolarTerm(year, 24), SolarTerm(year, 1));
    for (int term = 2; term <= 22; ++term) EXPECT_LT(SolarTerm(year, term - 1), SolarTerm(year, term));
    EXPECT_EQ(SolarTerm(year, 22).month, 12);
  }
  EXPECT_EQ(utf8(SolarTermName(1)), "立春");
  EXPECT_EQ(utf8(SolarTermName(22)), "冬至");
  EXPECT_EQ(utf8(SolarTermName(24)), "大寒");
  EXPECT_EQ(SolarTermName(0), "");
  EXPECT_EQ(SolarTermName(25), "");
}

TEST(LunarMonths, ListsAndConversionBackAgree) {
  const auto months = LunarMonthsOf(2033);
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months[0].firstDay, (DateTime{2033, 1, 31}));
  EXPECT_EQ(months[11].month, 11);
  EXPECT_TRUE(months[11].leap);
  EXPECT_EQ(months[11].firstDay, (DateTime{2033, 12, 22}));
  EXPECT_EQ(LunarMonthsOf(2013).size(), 12u);
  EXPECT_TRUE(LunarMonthsOf(1900).empty());  // its last month ends the day before the range
  EXPECT_TRUE(LunarMonthsOf(2050).empty());

  // Every day of the range converts to a lunar date and back to itself.
  const std::int64_t first = DaysFromCivil(1901, 2, 19), last = DaysFromCivil(2048, 12, 31);
  for (std::int64_t day = first; day <= last; ++day) {
    DateTime date;
    CivilFromDays(day, date.year, date.month, date.day);
    const auto l = GetLunarDate(date);
    ASSERT_TRUE(l) << IsoText(date);
    const auto back = GetGregorianDate(*l);
    ASSERT_TRUE(back) << IsoText(date);
    ASSERT_EQ(*back, date);
  }
  for (const LunarDate& none : {LunarDate{2033, 12, 30, true},     // 闰十二月 does not exist
                                LunarDate{2033, 11, 30, true},     // the leap month has 29 days
                                LunarDate{1900, 12, 1, false}}) {  // before the range
    const auto back = GetGregorianDate(none);
    EXPECT_FALSE(back) << none.year << "-" << none.month << "-" << none.day;
    EXPECT_NE(back.error(), "");
  }
}

}  // namespace
}  // namespace nw::calendar
