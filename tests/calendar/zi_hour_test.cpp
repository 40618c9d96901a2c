#include "calendar/zi_hour.h"

#include <gtest/gtest.h>

namespace nw::calendar {
namespace {

TEST(ZiHour, OnlyTheLateRuleKeepsTheDayBetween23AndMidnight) {
  const DateTime late{2024, 3, 10, 23, 30, 0};
  const DateTime evening{2024, 3, 10, 21, 0, 0};
  const DateTime nextMorning{2024, 3, 11, 1, 0, 0};
  const auto positions = [](const DateTime& t, ZiHourRule rule) {
    const auto p = GetPillarPositionsWithRule(t, rule);
    EXPECT_TRUE(p);
    return p.value_or({});
  };
  const PillarPositions early = positions(late, ZiHourRule::kDayMovesAt23);
  const PillarPositions kept = positions(late, ZiHourRule::kDayMovesAtMidnight);
  const PillarPositions day = positions(evening, ZiHourRule::kDayMovesAt23);
  const PillarPositions next = positions(nextMorning, ZiHourRule::kDayMovesAt23);
  EXPECT_EQ(early[2], next[2]);  // the described rule: already the next day
  EXPECT_EQ(kept[2], day[2]);    // late rule: still the same day
  EXPECT_EQ(kept[3], early[3]);  // the hour pillar does not change
  EXPECT_EQ(kept[0], early[0]);
  // Outside 23:00 the rules agree.
  EXPECT_EQ(positions(evening, ZiHourRule::kDayMovesAtMidnight),
            positions(evening, ZiHourRule::kDayMovesAt23));
}

}  // namespace
}  // namespace nw::calendar
