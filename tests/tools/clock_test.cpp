// The lunar clock's arithmetic: hands, lunar wording, the timed tasks.
#include "tools/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/test_support.h"

namespace nw::tools {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

// Same direction on the dial, whatever the turns.
::testing::AssertionResult Points(double angle, double degrees) {
  if (std::fabs(std::cos(angle) - std::cos(degrees * kDeg)) < 1e-9 &&
      std::fabs(std::sin(angle) - std::sin(degrees * kDeg)) < 1e-9)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << angle / kDeg << " degrees, not " << degrees;
}

TEST(ClockHands, NoonPointsUpAndHalfPastThreeIsFifteenDegreesPastThree) {
  // Angles grow clockwise from 3 o'clock: up is -90 degrees.
  const ClockHands noon = HandsAt(12, 0, 0, 80);
  EXPECT_TRUE(Points(noon.hour.angle, -90));
  EXPECT_TRUE(Points(noon.minute.angle, -90));
  EXPECT_TRUE(Points(noon.second.angle, -90));
  EXPECT_TRUE(Points(HandsAt(0, 0, 0, 80).hour.angle, -90));
  EXPECT_DOUBLE_EQ(noon.hour.length, 29);
  EXPECT_DOUBLE_EQ(noon.minute.length, 41);
  EXPECT_DOUBLE_EQ(noon.second.length, 47);
  EXPECT_DOUBLE_EQ(noon.tailLength, 13);
  for (int h : {3, 15}) {
    const ClockHands c = HandsAt(h, 30, 0, 80);
    EXPECT_TRUE(Points(c.hour.angle, 15)) << h;  // u = 30 + 5 - 30 = 5 units of 3 degrees
    EXPECT_TRUE(Points(c.minute.angle, 90)) << h;
  }
  EXPECT_TRUE(Points(HandsAt(0, 0, 45, 80).second.angle, 180));
}

TEST(LunarWording, DaysMonthsAndYearDigits) {
  const std::pair<int, const char*> days[] = {{1, "初一"},  {9, "初九"},  {10, "初十"},
                                              {11, "十一"}, {19, "十九"}, {20, "二十"},
                                              {21, "廿一"}, {29, "廿九"}, {30, "三十"}};
  using test::utf8;
  for (auto [d, want] : days) EXPECT_EQ(utf8(LunarDayWords(d)), want) << d;
  const char* months[] = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "腊"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(utf8(LunarMonthWords(m)), months[m - 1]) << m;
  EXPECT_EQ(utf8(LunarYearWords(2013)), "二零一三");
  EXPECT_EQ(utf8(LunarYearWords(1900)), "一九零零");
  EXPECT_EQ(utf8(LunarCardText({2013, 12, 30, false})), "农历:二零一三年腊月三十");
  EXPECT_EQ(utf8(LunarCardText({2020, 4, 21, true})), "农历:二零二零年四月廿一");  // leap month reads plain
  EXPECT_EQ(LunarDayWords(31), "");
  EXPECT_EQ(LunarMonthWords(13), "");
}

const DateTime kOpen{2013, 2, 4, 9, 0, 0};

TEST(TimedTasks, EyeRestAtExactlyEachIntervalAndOnceAfterALateTick) {
  TimedTasks tasks;
  TaskPlan plan;
  plan.eyeRest = true;
  plan.eyeStart = kOpen;
  plan.intervalMinutes = 50;
  tasks.Start(plan, kOpen);
  std::vector<int> firedAt;
  for (int s = 1; s <= 151 * 60; ++s) {
    const TickResult r = tasks.Tick(AddSeconds(kOpen, s));
    if (r.eyeRestReminder) firedAt.push_back(s);
    if (s == 3001) EXPECT_EQ(r.progress1, 1);
  }
  EXPECT_EQ(firedAt, (std::vector<int>{50 * 60, 100 * 60, 150 * 60}));
  // A tick that comes two seconds late still gives the fourth reminder, once.
  EXPECT_TRUE(tasks.Tick(AddSeconds(kOpen, 200 * 60 + 1)).eyeRestReminder);
  EXPECT_FALSE(tasks.Tick(AddSeconds(kOpen, 200 * 60 + 2)).eyeRestReminder);
  EXPECT_EQ(tasks.remindersGiven(), 4);
}

TEST(TimedTasks, OneTimeReminderFiresOnceAndARestartArmsItAgain) {
  TimedTasks tasks;
  TaskPlan plan;
  plan.oneTime = true;
  plan.oneTimeAt = AddSeconds(kOpen, 5);
  tasks.Start(plan, kOpen);
  int fired = 0;
  for (int s = 1; s <= 20; ++s) fired += tasks.Tick(AddSeconds(kOpen, s)).oneTimeReminder;
  EXPECT_EQ(fired, 1);
  plan.oneTimeAt = AddSeconds(kOpen, 30);
  tasks.Start(plan, AddSeconds(kOpen, 20));
  for (int s = 21; s <= 40; ++s) fired += tasks.Tick(AddSeconds(kOpen, s)).oneTimeReminder;
  EXPECT_EQ(fired, 2);
  // A time already past when the task starts never fires.
  plan.oneTimeAt = AddSeconds(kOpen, 10);
  tasks.Start(plan, AddSeconds(kOpen, 40));
  for (int s = 41; s <= 60; ++s) fired += tasks.Tick(AddSeconds(kOpen, s)).oneTimeReminder;
  EXPECT_EQ(fired, 2);
}

TEST(TimedTasks, DisarmingStopsEveryTask) {
  TimedTasks tasks;
  TaskPlan plan;
  plan.eyeRest = plan.oneTime = plan.shutdown = plan.fixedClock = true;
  plan.eyeStart = kOpen;
  plan.intervalMinutes = 1;
  plan.oneTimeAt = plan.shutdownAt = AddSeconds(kOpen, 30);
  tasks.Start(plan, kOpen);
  EXPECT_TRUE(tasks.Tick(AddSeconds(kOpen, 1)).setClock);
  tasks.DisarmAll();
  for (int s = 2; s <= 120; ++s) {
    const TickResult r = tasks.Tick(AddSeconds(kOpen, s));
    ASSERT_FALSE(r.eyeRestReminder || r.oneTimeReminder || r.powerOff || r.setClock) << s;
  }
}

}  // namespace
}  // namespace nw::tools
