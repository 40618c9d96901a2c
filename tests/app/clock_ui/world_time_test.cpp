// World times of the lunar clock: the zone's wall clock, daylight saving included.
#include "app/clock_ui/world_time.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace nw::tools {
namespace {

TEST(WorldTimes, DaylightSavingInSummerNotInWinter) {
  const QTimeZone beijing(8 * 3600);
  struct Case {
    QDateTime moment;
    DateTime london, seattle, newYork;
  } cases[] = {
      {QDateTime(QDate(2013, 1, 15), QTime(12, 0), beijing),
       {2013, 1, 15, 4},
       {2013, 1, 14, 20},
       {2013, 1, 14, 23}},
      {QDateTime(QDate(2013, 7, 15), QTime(12, 0), beijing),
       {2013, 7, 15, 5},
       {2013, 7, 14, 21},
       {2013, 7, 15, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WallTimeIn(c.moment, "Asia/Shanghai"), WallTime(c.moment));
    EXPECT_EQ(WallTimeIn(c.moment, "Europe/London"), c.london) << IsoText(WallTime(c.moment));
    EXPECT_EQ(WallTimeIn(c.moment, "America/Los_Angeles"), c.seattle) << IsoText(WallTime(c.moment));
    EXPECT_EQ(WallTimeIn(c.moment, "America/New_York"), c.newYork) << IsoText(WallTime(c.moment));
  }
}

}  // namespace
}  // namespace nw::tools
