// The published Chinese calendar where it is hard to get right, and the pillar conventions.
#include <gtest/gtest.h>

#include <cmath>

#include "calendar/calendar_service.h"
#include "platform/calendar/chinese_calendar.h"
#include "tests/support/test_support.h"
#include "text/datetime.h"

namespace nw::calendar {
namespace {

using nw::test::gbk;
using nw::test::utf8;

LunarDate Lunar(int y, int m, int d) {
  const auto l = GetLunarDate({y, m, d, 0, 0, 0});
  EXPECT_TRUE(l) << y << "-" << m << "-" << d;
  return l.value_or({});
}

TEST(PublishedCalendar, HardMonthStarts) {
  struct Case {
    DateTime date;
    LunarDate want;
    const char* why;
  } cases[] = {
      {{2013, 2, 10}, {2013, 1, 1, false}, "new year 2013"},
      {{1901, 2, 19}, {1901, 1, 1, false}, "first day served"},
      // Reckoned for the Beijing meridian before 1929: one day earlier than UTC+8 gives.
      {{1914, 11, 17}, {1914, 10, 1, false}, "Beijing meridian"},
      {{1916, 2, 3}, {1916, 1, 1, false}, "Beijing meridian, new year"},
      {{1916, 2, 2}, {1915, 12, 29, false}, "last day of 1915"},
      {{1920, 11, 10}, {1920, 10, 1, false}, "Beijing meridian"},
      // Three months between the two 冬至-holding months lack a 中气; the first is the leap one.
      {{2033, 11, 22}, {2033, 11, 1, false}, "month holding 冬至 2033"},
      {{2033, 12, 22}, {2033, 11, 1, true}, "闰十一月"},
      {{2034, 1, 20}, {2033, 12, 1, false}, "十二月"},
      {{2034, 2, 19}, {2034, 1, 1, false}, "new year 2034"},
      // New moons within minutes of midnight, Beijing time.
      {{2018, 11, 8}, {2018, 10, 1, false}, "00:02"},
      {{1954, 2, 3}, {1954, 1, 1, false}, "23:55"},
      {{2013, 6, 8}, {2013, 5, 1, false}, "23:56"},
      {{2030, 2, 3}, {2030, 1, 1, false}, "00:07"},
      {{1906, 4, 24}, {1906, 4, 1, false}, "00:06"},
      {{2020, 5, 23}, {2020, 4, 1, true}, "闰四月 2020"},
      {{2023, 3, 22}, {2023, 2, 1, true}, "闰二月 2023"},
  };
  for (const auto& c : cases) {
    const auto found = GetLunarDate(c.date);
    ASSERT_TRUE(found) << c.why;
    const LunarDate& got = *found;
    EXPECT_EQ(got, c.want) << IsoText(c.date) << " (" << c.why << "): got " << got.year << " " << got.month
                           << " " << got.day << " " << got.leap;
  }
}

TEST(PublishedCalendar, BeijingMeridianCorrectionsAreTheOnlyOnes) {
  // The three corrected months are exactly the Republican-era (1912-1928) new moons that fall
  // within 14m20s after midnight in UTC+8, the offset of the Beijing meridian.
  std::vector<std::string> early;
  for (double s : chinese::NewMoonMoments(DaysFromCivil(1912, 1, 1), DaysFromCivil(1929, 1, 1))) {
    const double secondOfDay = s - std::floor(s / 86400) * 86400;
    if (secondOfDay < 14 * 60 + 20)
      early.push_back(IsoText(FromSerialSeconds(static_cast<std::int64_t>(s))).substr(0, 10));
  }
  EXPECT_EQ(early, (std::vector<std::string>{"1914-11-18", "1916-02-04", "1920-11-11"}));
}

TEST(PublishedCalendar, NewMoonAndTermMoments) {
  // Published moments (UT to the minute, Beijing to the second for 立春 2013) against ours.
  struct NewMoon {
    DateTime ut;
  } moons[] = {{{2013, 6, 8, 15, 56, 30}}, {{2018, 11, 7, 16, 2, 30}}, {{2030, 2, 2, 16, 7, 30}}};
  for (const auto& m : moons) {
    const std::int64_t beijing = ToSerialSeconds(m.ut) + 8 * 3600;
    const auto found = chinese::NewMoonMoments(beijing / 86400 - 1, beijing / 86400 + 2);
    ASSERT_EQ(found.size(), 1u) << IsoText(m.ut);
    EXPECT_NEAR(found[0], static_cast<double>(beijing), 45) << IsoText(m.ut);
  }
  // 立春 2013: 0时13分 in the national almanac, 00:13:25 in common calendars.
  EXPECT_NEAR(static_cast<double>(ToSerialSeconds(SolarTerm(2013, 1))),
              static_cast<double>(ToSerialSeconds({2013, 2, 4, 0, 13, 25})), 2);
  EXPECT_NEAR(static_cast<double>(ToSerialSeconds(SolarTerm(2000, 4))),
              static_cast<double>(ToSerialSeconds({2000, 3, 20, 15, 35, 30})), 45);  // 春分 07:35 UT
}

FourPillars Pillars(const DateTime& t) {
  const auto p = GetFourPillars(t);
  EXPECT_TRUE(p) << IsoText(t);
  return p.value_or({});
}

std::string Text(const FourPillars& p) { return utf8(p.year + " " + p.month + " " + p.day + " " + p.hour); }

TEST(FourPillars, YearAndMonthTurnAtTheExactTermMoment) {
  // 立春 2013 is at 00:13 on a 辛丑 day: the year and the month change on the very second.
  const DateTime liChun = SolarTerm(2013, 1);
  ASSERT_EQ(IsoText(liChun).substr(0, 16), "2013-02-04 00:13");
  EXPECT_EQ(Text(Pillars(AddSeconds(liChun, -1))), "壬辰 癸丑 辛丑 戊子");
  EXPECT_EQ(Text(Pillars(liChun)), "癸巳 甲寅 辛丑 戊子");
  EXPECT_EQ(Pillars({1901, 2, 19, 12, 0, 0}).year, gbk("辛丑"));
  // 小寒 turns the month to 丑 without touching the year; 大雪 turns it to 子.
  const DateTime xiaoHan = SolarTerm(2014, 23);
  EXPECT_EQ(utf8(Pillars(AddSeconds(xiaoHan, -1)).month), "甲子");
  EXPECT_EQ(utf8(Pillars(xiaoHan).month), "乙丑");
  EXPECT_EQ(utf8(Pillars(xiaoHan).year), "癸巳");
  EXPECT_EQ(utf8(Pillars(AddSeconds(SolarTerm(2013, 21), -1)).month), "癸亥");
  EXPECT_EQ(utf8(Pillars(SolarTerm(2013, 21)).month), "甲子");
}

TEST(FourPillars, DayMovesOnAt2300AndHoursFollowTheFiveRatRule) {
  // 1949-10-01 was a 甲子 day.
  EXPECT_EQ(Text(Pillars({1949, 10, 1, 0, 0, 0})), "己丑 癸酉 甲子 甲子");
  EXPECT_EQ(Text(Pillars({1949, 10, 1, 22, 59, 59})), "己丑 癸酉 甲子 乙亥");
  EXPECT_EQ(Text(Pillars({1949, 10, 1, 23, 0, 0})), "己丑 癸酉 乙丑 丙子");
  EXPECT_EQ(Text(Pillars({1949, 10, 2, 0, 30, 0})), "己丑 癸酉 乙丑 丙子");
  const char* branches[24] = {"子", "丑", "丑", "寅", "寅", "卯", "卯", "辰", "辰", "巳", "巳", "午",
                              "午", "未", "未", "申", "申", "酉", "酉", "戌", "戌", "亥", "亥", "子"};
  const char* stems[24] = {"甲", "乙", "乙", "丙", "丙", "丁", "丁", "戊", "戊", "己", "己", "庚",
                           "庚", "辛", "辛", "壬", "壬", "癸", "癸", "甲", "甲", "乙", "乙", "丙"};
  for (int h = 0; h < 24; ++h) {
    EXPECT_EQ(utf8(Pillars({1949, 10, 1, h, 59, 59}).hour), std::string(stems[h]) + branches[h]) << h;
  }
}

TEST(FourPillars, RangeEnds) {
  for (DateTime t : {DateTime{1900, 12, 31, 23, 59, 59}, kNoDateTime, DateTime{2013, 2, 30, 0, 0, 0}}) {
    const auto p = GetFourPillars(t);
    EXPECT_FALSE(p) << IsoText(t);
    EXPECT_NE(p.error(), "") << IsoText(t);
  }
  for (DateTime t : {DateTime{1901, 1, 1, 0, 0, 0}, DateTime{1901, 2, 18, 23, 59, 59},
                     DateTime{2049, 1, 1, 0, 0, 0}, DateTime{9999, 12, 31, 0, 0, 0}}) {
    const auto p = GetFourPillars(t);
    ASSERT_TRUE(p) << IsoText(t);
    EXPECT_EQ(*p, FourPillars{}) << IsoText(t);
  }
  EXPECT_FALSE(Pillars({1901, 2, 19, 0, 0, 0}).hour.empty());
  EXPECT_FALSE(Pillars({2048, 12, 31, 23, 59, 59}).hour.empty());
}

TEST(LunarDate, OutsideTheRangeIsAnError) {
  for (DateTime t : {DateTime{1901, 2, 18}, DateTime{2049, 1, 1}, DateTime{1800, 1, 1}, kNoDateTime,
                     DateTime{2013, 2, 29}}) {
    const auto l = GetLunarDate(t);
    EXPECT_FALSE(l) << IsoText(t);
    EXPECT_NE(l.error(), "") << IsoText(t);
  }
  const auto last = GetLunarDate({2048, 12, 31, 23, 59, 59});
  ASSERT_TRUE(last);
  EXPECT_EQ(last->year, 2048);
}

}  // namespace
}  // namespace nw::calendar
