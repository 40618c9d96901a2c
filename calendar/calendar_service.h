#pragma once
// The calendar service that the birth chart, the score report and the lunar clock call: six
// stateless operations. Date-times are Beijing local time; texts are GBK. A gan-zhi text is
// two characters, stem then branch.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar/pillar_positions.h"
#include "text/datetime.h"
#include "text/result.h"

namespace nw::calendar {

struct LunarDate {
  int year = 0;   // the Gregorian year in which its month 1 begins
  int month = 0;  // 1..12
  int day = 0;    // 1..30
  bool leap = false;
  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// Lunar date of a Gregorian date (its time of day is ignored). Only 1901-02-19..2048-12-31:
// outside, or for an impossible date, an error.
Result<LunarDate> GetLunarDate(const DateTime& date);

struct FourPillars {
  std::string year, month, day, hour;  // gan-zhi texts, exactly as CycleName gives them
  friend bool operator==(const FourPillars&, const FourPillars&) = default;
};

// Births between 23:00 and 24:00: the day pillar moves on at 23:00 (早子时, the default) or at
// midnight (晚子时: the day keeps its own day pillar). The hour pillar is 子 with the next
// day's stem under both.
enum class ZiHourRule {
  kDayMovesAt23,
  kDayMovesAtMidnight,
};

// Year pillar from the moment of 立春, month pillar from the odd terms, day pillar moving on at
// 23:00 (or at midnight, by `rule`), hour pillar by two-hour branches with the five-rat rule. An
// error for years up to 1900 (and impossible date-times); before 1901-02-19 or after 2048 four
// empty texts.
Result<FourPillars> GetFourPillars(const DateTime& moment, ZiHourRule rule = ZiHourRule::kDayMovesAt23);
// The same four pillars as positions of the sixty-cycle (year, month, day, hour; 1 = 甲子 ..
// 60 = 癸亥), all 0 where GetFourPillars gives empty texts; an error where it gives one.
Result<PillarPositions> GetPillarPositions(const DateTime& moment,
                                           ZiHourRule rule = ZiHourRule::kDayMovesAt23);

// Gan-zhi of position n of the sixty-cycle: 1 = 甲子 .. 60 = 癸亥; empty outside 1..60.
std::string CycleName(int n);

// Na-yin name of a gan-zhi text; empty for anything that is not one.
std::string NaYin(std::string_view ganZhi);
// Na-yin name of cycle position n (1..60); empty outside.
std::string NaYinOf(int n);

struct ZodiacAnimal {
  std::string name;  // 鼠 .. 猪; empty before year 4
  int position = 0;  // 1..12; 0 before year 4
};
ZodiacAnimal ZodiacOf(int year);

// Moment of solar term 1 (立春) .. 22 (冬至), 23 (小寒), 24 (大寒; both in January) of a year
// 1880..2079, to the second; kNoDateTime (0100-01-01 00:00:00) otherwise.
DateTime SolarTerm(int year, int term);
// Name of term 1..24; empty otherwise.
std::string SolarTermName(int term);

// For the lunar month calendar and the lunar date box, over the same range as GetLunarDate.
struct LunarMonthInfo {
  int month = 0;
  bool leap = false;
  DateTime firstDay;
  int days = 0;
};
// The months of a lunar year in order (leap month included) that overlap 1901-02-19..2048-12-31.
std::vector<LunarMonthInfo> LunarMonthsOf(int lunarYear);
// Gregorian date of a lunar date; an error when there is no such date in range.
Result<DateTime> GetGregorianDate(const LunarDate& date);

}  // namespace nw::calendar
