// The astronomy under the calendar: Delta T and the new-moon and term searches.
#include "platform/calendar/astronomy.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/calendar/chinese_calendar.h"

namespace nw::astro {
namespace {

TEST(DeltaT, ObservedValuesAndTheForecastJoin) {
  // Observed values (IERS): 1900.0 -2.7 s, 1950.0 29.15 s, 2000.0 63.83 s.
  EXPECT_NEAR(DeltaTSeconds(1900.0), -2.7, 0.1);
  EXPECT_NEAR(DeltaTSeconds(1950.0), 29.15, 0.1);
  EXPECT_NEAR(DeltaTSeconds(2000.0), 63.83, 0.1);
  EXPECT_NEAR(DeltaTSeconds(2000.5), 64.0, 0.2);
  // No jump where the observations end, and the Espenak-Meeus forecast alone from 2060 on.
  for (double y = 2015; y < 2060; y += 0.25) EXPECT_NEAR(DeltaTSeconds(y + 0.25), DeltaTSeconds(y), 1.0) << y;
  EXPECT_NEAR(DeltaTSeconds(2070), -20 + 32 * 2.5 * 2.5 - 0.5628 * 80, 1e-9);
}

TEST(Moments, NewMoonAndSunLongitudeSearches) {
  // Meeus, Astronomical Algorithms, example 49.a: the new moon of 1977 February, 3h37m40s TD
  // by the full lunar theory.
  const double jde = NewMoonNear(MeanNewMoon(-283));
  EXPECT_NEAR((jde - 2443192.5) * 86400, 3 * 3600 + 37 * 60 + 40, 10);
  EXPECT_NEAR(MoonSunElongation(jde), 0, 1e-9);
  // A search lands on the asked longitude whichever side of it the guess lies.
  for (double guess : {-8.0, 0.0, 8.0}) {
    const double t = SunLongitudeMoment(kPi, 2451545.0 + 264 + guess);  // 2000 September equinox
    EXPECT_NEAR(ApparentSunLongitude(t), kPi, 1e-9);
  }
}

TEST(Moments, YearTablesAreBuiltOnceUnderConcurrentFirstUse) {
  // Years no other test touches, so their tables are built here, by several threads at once.
  auto compute = [] {
    std::vector<std::int64_t> v;
    for (int year = 2150; year < 2160; ++year)
      for (int term = 1; term <= 24; ++term) v.push_back(*chinese::TermMoment(year, term));
    for (std::int64_t day = 65000; day < 65400; day += 7) v.push_back(chinese::LunarFromDay(day)->day);
    return v;
  };
  std::vector<std::vector<std::int64_t>> results(4);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&r, &compute] { r = compute(); });
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, results[0]);
  EXPECT_EQ(compute(), results[0]);
}

}  // namespace
}  // namespace nw::astro
