// The calendar against reference tables made by an independent implementation (lunar-javascript,
// see data/README.md): every lunar day of 1901-02-19..2048-12-31, every term moment of
// 1880..2079 and a few thousand four-pillar cases around the term and 23:00 boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar_service.h"
#include "tests/support/test_support.h"
#include "text/datetime.h"

namespace nw::calendar {
namespace {

using nw::test::gbk;

std::vector<std::string> FixtureLines(const std::string& name) {
  std::ifstream in(nw::test::SourceDir() / "tests/calendar/fixtures" / name);
  EXPECT_TRUE(in) << "missing fixture " << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

std::string Iso(const DateTime& t) { return IsoText(t); }

TEST(Reference, EveryLunarDayMatches) {
  struct Month {
    std::int64_t first;
    LunarDate start;
    int days;
  };
  std::vector<Month> months;
  for (const auto& line : FixtureLines("lunar_months.txt")) {
    int y, m, d, ly, lm, leap, days;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d-%d-%d %d %d %d %d", &y, &m, &d, &ly, &lm, &leap, &days), 7)
        << line;
    months.push_back({DaysFromCivil(y, m, d), {ly, lm, 1, leap == 1}, days});
  }
  ASSERT_GT(months.size(), 1800u);

  const std::int64_t first = DaysFromCivil(1901, 2, 19), last = DaysFromCivil(2048, 12, 31);
  std::size_t mi = 0;
  int matching = 0, total = 0, leapMonths = 0;
  for (std::int64_t day = first; day <= last; ++day) {
    while (mi + 1 < months.size() && months[mi + 1].first <= day) ++mi;
    ASSERT_LE(months[mi].first, day);
    ASSERT_LT(day, months[mi].first + months[mi].days) << "gap in the reference months";
    LunarDate want = months[mi].start;
    want.day = static_cast<int>(day - months[mi].first + 1);
    DateTime date;
    CivilFromDays(day, date.year, date.month, date.day);
    const LunarDate got = GetLunarDate(date).value_or({});
    ++total;
    if (got == want) {
      ++matching;
    } else if (total - matching <= 20) {  // the first few are enough to see the fault
      ADD_FAILURE() << Iso(date) << ": got " << got.year << " " << got.month << " " << got.day << " "
                    << got.leap << ", reference " << want.year << " " << want.month << " " << want.day << " "
                    << want.leap;
    }
    if (want.day == 1 && want.leap) ++leapMonths;
  }
  std::printf("lunar days matching the reference: %d of %d (%d leap months)\n", matching, total, leapMonths);
  EXPECT_EQ(matching, total);
}

TEST(Reference, SolarTermsWithinTolerance) {
  // Within a minute while Delta T is observed; within three minutes where it is a forecast.
  struct Span {
    const char* name;
    int last;
    double limit;
    std::vector<double> errors;
    double worst = 0;
    std::string worstAt;
  } spans[] = {{"1880-2030", 2030, 60, {}}, {"2031-2079", 2079, 180, {}}};
  for (const auto& line : FixtureLines("solar_terms.txt")) {
    std::istringstream in(line);
    int year;
    in >> year;
    Span& span = year <= spans[0].last ? spans[0] : spans[1];
    for (int term = 1; term <= 24; ++term) {
      std::string cell;
      ASSERT_TRUE(in >> cell) << line;
      int mo, d, h, mi;
      double s;
      ASSERT_EQ(std::sscanf(cell.c_str(), "%2d%2d-%2d%2d%lf", &mo, &d, &h, &mi, &s), 5) << cell;
      const double want = DaysFromCivil(year, mo, d) * 86400.0 + h * 3600 + mi * 60 + s;
      const DateTime got = SolarTerm(year, term);
      const double error = std::abs(static_cast<double>(ToSerialSeconds(got)) - want);
      EXPECT_LE(error, span.limit) << year << " term " << term << ": " << Iso(got) << ", reference " << cell;
      span.errors.push_back(error);
      if (error > span.worst) {
        span.worst = error;
        span.worstAt = std::to_string(year) + " term " + std::to_string(term);
      }
    }
  }
  EXPECT_EQ(spans[0].errors.size() + spans[1].errors.size(), 200u * 24);
  for (auto& span : spans) {
    std::sort(span.errors.begin(), span.errors.end());
    std::printf("solar terms %s against the reference (%zu): median %.1f s, worst %.1f s (%s)\n", span.name,
                span.errors.size(), span.errors[span.errors.size() / 2], span.worst, span.worstAt.c_str());
  }
}

TEST(Reference, FourPillarsMatch) {
  int matching = 0, total = 0;
  for (const auto& line : FixtureLines("pillars.txt")) {
    std::istringstream in(line);
    std::string date, time, y, m, d, h;
    ASSERT_TRUE(in >> date >> time >> y >> m >> d >> h) << line;
    const DateTime t = ParseDateTimeText(date + " " + time);
    ASSERT_NE(t, kNoDateTime) << line;
    const FourPillars want{gbk(y), gbk(m), gbk(d), gbk(h)};
    const auto found = GetFourPillars(t);
    ++total;
    ASSERT_TRUE(found) << line;
    const FourPillars& got = *found;
    if (got == want) {
      ++matching;
    } else if (total - matching <= 20) {
      ADD_FAILURE() << line << ": got " << nw::test::utf8(got.year) << " " << nw::test::utf8(got.month) << " "
                    << nw::test::utf8(got.day) << " " << nw::test::utf8(got.hour);
    }
  }
  std::printf("four-pillar cases matching the reference: %d of %d\n", matching, total);
  EXPECT_GT(total, 3000);
  EXPECT_EQ(matching, total);
}

// A birth at 23:30 under both rules, on every reference date that has cases at 22:xx and at
// 23:xx: the default takes the 23:xx day pillar (already the next day's), the midnight rule
// keeps the 22:xx one; year, month and hour pillars are the 23:xx ones under both.
TEST(Reference, ZiHourRulesAt2330) {
  std::map<std::string, std::array<std::string, 4>> at22, at23;
  for (const auto& line : FixtureLines("pillars.txt")) {
    std::istringstream in(line);
    std::string date, time, y, m, d, h;
    ASSERT_TRUE(in >> date >> time >> y >> m >> d >> h) << line;
    if (time.rfind("22:", 0) == 0) at22[date] = {gbk(y), gbk(m), gbk(d), gbk(h)};
    if (time.rfind("23:", 0) == 0) at23[date] = {gbk(y), gbk(m), gbk(d), gbk(h)};
  }
  int dates = 0;
  for (const auto& [date, late] : at23) {
    const auto early = at22.find(date);
    if (early == at22.end()) continue;
    ++dates;
    const DateTime t = ParseDateTimeText(date + " 23:30:00");
    const auto moved = GetFourPillars(t, ZiHourRule::kDayMovesAt23);
    const auto kept = GetFourPillars(t, ZiHourRule::kDayMovesAtMidnight);
    ASSERT_TRUE(moved && kept) << date;
    EXPECT_EQ(*moved, (FourPillars{late[0], late[1], late[2], late[3]})) << date;
    EXPECT_EQ(*kept, (FourPillars{late[0], late[1], early->second[2], late[3]})) << date;
    // Before 23:00 the rules agree.
    const auto before = GetFourPillars(ParseDateTimeText(date + " 22:30:00"), ZiHourRule::kDayMovesAtMidnight);
    ASSERT_TRUE(before) << date;
    EXPECT_EQ(before->day, early->second[2]) << date;
  }
  EXPECT_GE(dates, 5);
}

}  // namespace
}  // namespace nw::calendar
