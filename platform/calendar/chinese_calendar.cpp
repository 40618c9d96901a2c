#include "platform/calendar/chinese_calendar.h"

#include <array>
#include <cmath>
#include <mutex>

#include "platform/calendar/astronomy.h"
#include "platform/calendar/moment_table.h"
#include "text/datetime.h"

namespace nw::chinese {
namespace {

constexpr int kYears = kLastYear - kFirstYear + 1;
constexpr double kUnixEpochJd = 2440587.5;
constexpr std::int64_t kBeijingOffset = 8 * 3600;

double JdeFromSerial(double serial) {
  return astro::JdeFromJdUt((serial - kBeijingOffset) / 86400.0 + kUnixEpochJd);
}
std::int64_t DayOf(std::int64_t serial) {
  return serial >= 0 ? serial / 86400 : -((-serial + 86399) / 86400);
}

// ---- Solar terms, one table per Gregorian year.

struct TermYear {
  std::array<std::int64_t, 25> moment{};  // index = term number
};
std::array<TermYear, kYears> gTerms;
std::array<std::once_flag, kYears> gTermsOnce;

// 1880-2079 come from the generated table; other years from the astronomy.
const TermYear& TermsOf(int year) {
  const int i = year - kFirstYear;
  std::call_once(gTermsOnce[i], [&] {
    for (int term = 1; term <= 24; ++term) {
      const auto tabled = TabledTerm(year, term);
      gTerms[i].moment[term] = tabled ? *tabled : ComputedTerm(year, term);
    }
  });
  return gTerms[i];
}

// ---- New moons and lunar months.

std::int64_t NewMoonSerial(int k) {
  const auto tabled = TabledNewMoon(k);
  return tabled ? *tabled : ComputedNewMoon(k);
}

// The Republic's calendars of 1912-1928 were reckoned for the Beijing meridian (UTC+7:45:40).
// Exactly three of their new moons fall within the first 14m20s after midnight in UTC+8, so the
// published calendars start those months a day earlier than UTC+8 gives. (The Qing calendar of
// 1906, whose month 4 begins on the day of a new moon at 00:06 UTC+8, needs no correction.)
struct MonthStartCorrection {
  int y, m, d;     // day of the new moon in UTC+8
  int py, pm, pd;  // published first day of the month
};
constexpr MonthStartCorrection kCorrections[] = {
    {1914, 11, 18, 1914, 11, 17},  // month 10 of 1914
    {1916, 2, 4, 1916, 2, 3},      // month 1 of 1916 (new year)
    {1920, 11, 11, 1920, 11, 10},  // month 10 of 1920
};

std::int64_t MonthStartDay(int k) {
  const std::int64_t day = DayOf(NewMoonSerial(k));
  for (const auto& c : kCorrections)
    if (day == DaysFromCivil(c.y, c.m, c.d)) return DaysFromCivil(c.py, c.pm, c.pd);
  return day;
}

int LunationNear(std::int64_t day) {
  const double jde = JdeFromSerial(day * 86400.0 + 43200);
  return static_cast<int>(std::floor((jde - astro::MeanNewMoon(0)) / astro::kSynodicMonth + 0.5));
}

// A sui: the months from the one holding 冬至 of year Y-1 to the one before the month holding
// 冬至 of year Y. It has 12 months, or 13 with one of them leap.
struct Sui {
  int count = 0;
  std::array<std::int64_t, 14> start{};  // start[count] is the first day of the next sui
  std::array<int, 13> month{}, year{};
  std::array<bool, 13> leap{};
};
std::array<Sui, kYears> gSui;
std::array<std::once_flag, kYears> gSuiOnce;

// Valid for kFirstYear < y <= kLastYear.
const Sui& SuiOf(int y) {
  const int i = y - kFirstYear;
  std::call_once(gSuiOnce[i], [&] {
    Sui& s = gSui[i];
    const std::int64_t solstice1 = DayOf(*TermMoment(y - 1, 22));
    const std::int64_t solstice2 = DayOf(*TermMoment(y, 22));
    int k = LunationNear(solstice1);
    std::int64_t first = MonthStartDay(k);
    while (first > solstice1) first = MonthStartDay(--k);
    for (std::int64_t next = MonthStartDay(k + 1); next <= solstice1; next = MonthStartDay(k + 1)) {
      ++k;
      first = next;
    }
    std::array<std::int64_t, 16> starts{};
    starts[0] = first;
    int n = 0;
    while (true) {
      starts[n + 1] = MonthStartDay(k + n + 1);
      if (starts[n + 1] > solstice2) break;
      ++n;
    }
    // Months 0..n-1 form the sui; starts[n] holds 冬至 of year y and begins the next sui.
    s.count = n;
    for (int m = 0; m <= n; ++m) s.start[m] = starts[m];

    int leapIndex = -1;
    if (n == 13) {
      // The first month without a 中气 is the leap month. The 中气 of this sui after the first
      // 冬至: 大寒 (24), then 雨水 .. 小雪 (2, 4, .., 20), all of year y.
      std::array<std::int64_t, 11> major{};
      major[0] = DayOf(*TermMoment(y, 24));
      for (int t = 2, j = 1; t <= 20; t += 2, ++j) major[j] = DayOf(*TermMoment(y, t));
      for (int m = 1; m < n && leapIndex < 0; ++m) {
        bool has = false;
        for (auto d : major) has = has || (d >= s.start[m] && d < s.start[m + 1]);
        if (!has) leapIndex = m;
      }
    }
    int number = 11, year = y - 1;
    for (int m = 0; m < n; ++m) {
      if (m == leapIndex) {
        s.leap[m] = true;
      } else if (m > 0) {
        number = number % 12 + 1;
        if (number == 1) year = y;
      }
      s.month[m] = number;
      s.year[m] = year;
    }
  });
  return gSui[i];
}

int YearOfDay(std::int64_t day) {
  int y, m, d;
  CivilFromDays(day, y, m, d);
  return y;
}

// Days whose sui and the next one lie inside the tables.
bool DayInTables(std::int64_t day) {
  const int y = YearOfDay(day);
  return y > kFirstYear && y < kLastYear;
}

int Mod(std::int64_t a, int n) { return static_cast<int>(((a % n) + n) % n); }

}  // namespace

int TermLongitudeDegrees(int term) {
  if (term == 23) return 285;
  if (term == 24) return 300;
  return (315 + 15 * (term - 1)) % 360;
}

std::optional<std::int64_t> TermMoment(int year, int term) {
  if (year < kFirstYear || year > kLastYear || term < 1 || term > 24) return std::nullopt;
  return TermsOf(year).moment[term];
}

std::optional<LunarDay> LunarFromDay(std::int64_t day) {
  if (!DayInTables(day)) return std::nullopt;
  const int y = YearOfDay(day);
  const Sui* s = &SuiOf(y);
  if (day >= s->start[s->count]) s = &SuiOf(y + 1);
  int m = 0;
  while (day >= s->start[m + 1]) ++m;
  return LunarDay{s->year[m], s->month[m], static_cast<int>(day - s->start[m] + 1), s->leap[m]};
}

std::vector<LunarMonth> MonthsOfLunarYear(int lunarYear) {
  std::vector<LunarMonth> months;
  if (lunarYear <= kFirstYear || lunarYear >= kLastYear) return months;
  for (int y : {lunarYear, lunarYear + 1}) {
    const Sui& s = SuiOf(y);
    for (int m = 0; m < s.count; ++m) {
      if (s.year[m] != lunarYear) continue;
      months.push_back(
          {lunarYear, s.month[m], s.leap[m], s.start[m], static_cast<int>(s.start[m + 1] - s.start[m])});
    }
  }
  return months;
}

std::optional<std::int64_t> DayFromLunar(const LunarDay& date) {
  for (const auto& m : MonthsOfLunarYear(date.year)) {
    if (m.month == date.month && m.leap == date.leap && date.day >= 1 && date.day <= m.length)
      return m.firstDay + date.day - 1;
  }
  return std::nullopt;
}

std::vector<double> NewMoonMoments(std::int64_t fromDay, std::int64_t toDay) {
  std::vector<double> out;
  if (!DayInTables(fromDay) || !DayInTables(toDay)) return out;
  for (int k = LunationNear(fromDay) - 1;; ++k) {
    const std::int64_t s = NewMoonSerial(k);
    if (DayOf(s) >= toDay) break;
    if (DayOf(s) >= fromDay) out.push_back(static_cast<double>(s));
  }
  return out;
}

std::optional<PillarPositions> PillarsAt(std::int64_t moment) {
  const std::int64_t day = DayOf(moment);
  const int y = YearOfDay(day);
  if (y < kFirstYear || y > kLastYear) return std::nullopt;
  const TermYear& t = TermsOf(y);

  // The pillar year turns at 立春; the pillar months at the odd terms, 小寒 being in January.
  int pillarYear, monthOffset;  // offset 0 = 寅 month .. 11 = 丑 month
  if (moment < t.moment[23]) {
    pillarYear = y - 1;
    monthOffset = 10;
  } else if (moment < t.moment[1]) {
    pillarYear = y - 1;
    monthOffset = 11;
  } else {
    pillarYear = y;
    monthOffset = 0;
    for (int term = 3; term <= 21 && moment >= t.moment[term]; term += 2) ++monthOffset;
  }
  const int secondOfDay = static_cast<int>(moment - day * 86400);
  const int hour = secondOfDay / 3600;
  // From 23:00 the next day's pillar; 1970-01-01 was day 17 (辛巳) of the cycle.
  const int dayPos = Mod(day + (hour >= 23 ? 1 : 0) + 17, 60);
  const int branch = (hour + 1) / 2 % 12;

  // Counted from 0 = 甲子 here, returned from 1.
  const int year = Mod(pillarYear - 4, 60);
  // Months run on unbroken through the cycle: the 寅 month of a 甲 year is 丙寅 (2 from 0).
  const int month = Mod(static_cast<std::int64_t>(pillarYear - 4) * 12 + monthOffset + 2, 60);
  // Five-rat rule: the 子 hour of a 甲 or 己 day is 甲子, and hours run on through the cycle.
  const int hourPos = (dayPos * 12 + branch) % 60;
  return PillarPositions{year + 1, month + 1, dayPos + 1, hourPos + 1};
}

}  // namespace nw::chinese
