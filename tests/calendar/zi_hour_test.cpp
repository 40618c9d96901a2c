#include "calendar/zi_hour.h"

#include <gtest/gtest.h>

namespace nw::calendar {
namespace {

TEST(ZiHour, OnlyTheLateRuleKeepsTheDayBetween23AndMidnight) {
  const DateTime late{2024, 3, 10, 23, 30, 0};
  const DateTime evening{2024, 3, 10, 21, 0, 0};
  const DateTime nextMorning{2024, 3, 11, 1, 0, 0};
  std::array<int, 4> early{}, kept{}, day{}, next{};
  ASSERT_TRUE(GetPillarPositionsWithRule(late, ZiHourRule::kDayMovesAt23, early));
  ASSERT_TRUE(GetPillarPositionsWithRule(late, ZiHourRule::kDayMovesAtMidnight, kept));
  ASSERT_TRUE(GetPillarPositionsWithRule(evening, ZiHourRule::kDayMovesAt23, day));
  ASSERT_TRUE(GetPillarPositionsWithRule(nextMorning, ZiHourRule::kDayMovesAt23, next));
  EXPECT_EQ(early[2], next[2]);  // the described rule: already the next day
  EXPECT_EQ(kept[2], day[2]);    // late rule: still the same day
  EXPECT_EQ(kept[3], early[3]);  // the hour pillar does not change
  EXPECT_EQ(kept[0], early[0]);
  // Outside 23:00 the rules agree.
  std::array<int, 4> a{}, b{};
  ASSERT_TRUE(GetPillarPositionsWithRule(evening, ZiHourRule::kDayMovesAtMidnight, a));
  ASSERT_TRUE(GetPillarPositionsWithRule(evening, ZiHourRule::kDayMovesAt23, b));
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace nw::calendar
