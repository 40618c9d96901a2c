#pragma once
// Calendar date-times (proleptic Gregorian, no time zone) and the program's date-time text:
// 2013年2月4日6时13分25秒, shortened to 6时13分, to 6时, and to nothing at midnight.
#include <cstdint>
#include <string>
#include <string_view>

namespace nw {

struct DateTime {
  int year = 100, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// What an unparsable text reads as.
inline constexpr DateTime kNoDateTime{100, 1, 1, 0, 0, 0};

bool IsValidDateTime(const DateTime& t);
int DaysInMonth(int year, int month);

// Days since 1970-01-01 for a civil date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
// Seconds since 1970-01-01 00:00:00 of the same (zone-less) clock, and back.
std::int64_t ToSerialSeconds(const DateTime& t);
DateTime FromSerialSeconds(std::int64_t s);
DateTime AddSeconds(const DateTime& t, std::int64_t seconds);
// The machine's local date and time, to the second.
DateTime LocalNow();
// 0 = Sunday .. 6 = Saturday.
int DayOfWeek(const DateTime& t);

// The date-time text form (GBK).
std::string DateTimeText(const DateTime& t);
// Parses the date-time text form; also accepts "YYYY-MM-DD[ HH:MM[:SS]]" and "YYYY/MM/DD...".
// Anything else, or an impossible date, gives kNoDateTime.
DateTime ParseDateTimeText(std::string_view text);
// "YYYY-MM-DD HH:MM:SS", for logs and command-line output.
std::string IsoText(const DateTime& t);

// The five birth boxes' texts (GBK): year, month, day, hour, minute.
struct BirthTexts {
  std::string year, month, day, hour, minute;
  friend bool operator==(const BirthTexts&, const BirthTexts&) = default;
};
// The texts the birth boxes get for a moment: the year in decimal, the other four with a
// leading "0" when 9 or less ("2013", "05", "12", "00", "07").
BirthTexts BirthTextsFor(const DateTime& now);
// The moment the texts name, read as a date-time text; kNoDateTime when they name none.
DateTime BirthMoment(const BirthTexts& birth);

}  // namespace nw
