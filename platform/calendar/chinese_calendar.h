#pragma once
// The Chinese calendar reckoned in Beijing time (UTC+8): the 24 solar terms, the lunar months
// and the sixty-cycle positions of the four pillars. Moments are serial seconds and dates are
// day numbers of text/datetime.h (both counted from 1970-01-01 on the Beijing clock).
// Every year's terms and lunar months are worked out once, on first use, from any thread; the
// moments of 1880-2079 come from a generated table (moment_table.h), others from the astronomy.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/calendar/pillar_positions.h"

namespace nw::chinese {

// Years whose terms and months the tables hold.
inline constexpr int kFirstYear = 1800, kLastYear = 2200;

// Term numbers: 1 立春, 2 雨水, ... 22 冬至 in calendar order, then 23 小寒 and 24 大寒, both in
// January of the same year. Odd numbers are the 节 that start the pillar months; even numbers
// are the 中气.
int TermLongitudeDegrees(int term);
// Moment of a term in a Gregorian year, rounded to the second; nullopt outside the tables.
std::optional<std::int64_t> TermMoment(int year, int term);

struct LunarDay {
  int year = 0, month = 0, day = 0;  // lunar year: the Gregorian year its month 1 begins in
  bool leap = false;
  friend bool operator==(const LunarDay&, const LunarDay&) = default;
};
struct LunarMonth {
  int year = 0, month = 0;
  bool leap = false;
  std::int64_t firstDay = 0;  // day number of day 1
  int length = 0;             // 29 or 30
};

std::optional<LunarDay> LunarFromDay(std::int64_t day);
std::optional<std::int64_t> DayFromLunar(const LunarDay& date);
// The months of a lunar year in order, leap month included; empty outside the tables.
std::vector<LunarMonth> MonthsOfLunarYear(int lunarYear);

// New moon moments (serial seconds, rounded down) in [fromDay, toDay), as computed in UTC+8,
// before the historical corrections of month starts.
std::vector<double> NewMoonMoments(std::int64_t fromDay, std::int64_t toDay);

// The year, month, day and hour pillars of a moment (day moving on at 23:00); nullopt outside
// the term tables.
std::optional<PillarPositions> PillarsAt(std::int64_t moment);

}  // namespace nw::chinese
