#include "text/datetime.h"

#include <cstdio>
#include <ctime>

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace {

const std::string& YearMark() { return "年"_gbk; }
const std::string& MonthMark() { return "月"_gbk; }
const std::string& DayMark() { return "日"_gbk; }
const std::string& HourMark() { return "时"_gbk; }
const std::string& MinuteMark() { return "分"_gbk; }
const std::string& SecondMark() { return "秒"_gbk; }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Reads an unsigned decimal number at s[i]; false if none.
bool ReadNumber(std::string_view s, std::size_t& i, int& out) {
  std::size_t start = i;
  long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 9) v = v * 10 + (s[i++] - '0');
  if (i == start) return false;
  out = static_cast<int>(v);
  return true;
}

bool Expect(std::string_view s, std::size_t& i, std::string_view word) {
  if (s.substr(i, word.size()) != word) return false;
  i += word.size();
  return true;
}

DateTime Checked(const DateTime& t) { return IsValidDateTime(t) ? t : kNoDateTime; }

DateTime ParseChinese(std::string_view s) {
  DateTime t{0, 0, 0, 0, 0, 0};
  std::size_t i = 0;
  if (!ReadNumber(s, i, t.year) || !Expect(s, i, YearMark()) || !ReadNumber(s, i, t.month) ||
      !Expect(s, i, MonthMark()) || !ReadNumber(s, i, t.day) || !Expect(s, i, DayMark()))
    return kNoDateTime;
  // Time parts are optional but must come in order: 时, then 分, then 秒.
  std::string_view words[3] = {HourMark(), MinuteMark(), SecondMark()};
  int* fields[3] = {&t.hour, &t.minute, &t.second};
  for (int k = 0; k < 3 && i < s.size(); ++k) {
    int v;
    std::size_t save = i;
    if (!ReadNumber(s, i, v)) break;
    if (!Expect(s, i, words[k])) {
      i = save;
      break;
    }
    *fields[k] = v;
  }
  if (i != s.size()) return kNoDateTime;
  return Checked(t);
}

DateTime ParseNumeric(std::string_view s) {
  DateTime t{0, 0, 0, 0, 0, 0};
  std::size_t i = 0;
  if (!ReadNumber(s, i, t.year) || i >= s.size() || (s[i] != '-' && s[i] != '/')) return kNoDateTime;
  char sep = s[i++];
  if (!ReadNumber(s, i, t.month) || i >= s.size() || s[i++] != sep || !ReadNumber(s, i, t.day))
    return kNoDateTime;
  if (i < s.size()) {
    if (s[i] != ' ' && s[i] != 'T') return kNoDateTime;
    ++i;
    if (!ReadNumber(s, i, t.hour) || i >= s.size() || s[i++] != ':' || !ReadNumber(s, i, t.minute))
      return kNoDateTime;
    if (i < s.size()) {
      if (s[i++] != ':' || !ReadNumber(s, i, t.second)) return kNoDateTime;
    }
  }
  if (i != s.size()) return kNoDateTime;
  return Checked(t);
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsValidDateTime(const DateTime& t) {
  return t.year >= 100 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Howard Hinnant's days_from_civil algorithm.
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

std::int64_t ToSerialSeconds(const DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromSerialSeconds(std::int64_t s) {
  std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t rest = s - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime AddSeconds(const DateTime& t, std::int64_t seconds) {
  return FromSerialSeconds(ToSerialSeconds(t) + seconds);
}

int DayOfWeek(const DateTime& t) {
  std::int64_t d = DaysFromCivil(t.year, t.month, t.day);
  return static_cast<int>(((d % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

std::string DateTimeText(const DateTime& t) {
  std::string s =
      NumberText(t.year) + YearMark() + NumberText(t.month) + MonthMark() + NumberText(t.day) + DayMark();
  if (t.second != 0) {
    s += NumberText(t.hour) + HourMark() + NumberText(t.minute) + MinuteMark() + NumberText(t.second) +
         SecondMark();
  } else if (t.minute != 0) {
    s += NumberText(t.hour) + HourMark() + NumberText(t.minute) + MinuteMark();
  } else if (t.hour != 0) {
    s += NumberText(t.hour) + HourMark();
  }
  return s;
}

DateTime ParseDateTimeText(std::string_view text) {
  std::string s = TrimBlanks(text);
  if (s.empty()) return kNoDateTime;
  if (ContainsText(s, YearMark())) return ParseChinese(s);
  return ParseNumeric(s);
}

std::string IsoText(const DateTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

BirthTexts BirthTextsFor(const DateTime& now) {
  auto twoDigits = [](int v) { return v <= 9 ? "0" + NumberText(v) : NumberText(v); };
  return {NumberText(now.year), twoDigits(now.month), twoDigits(now.day), twoDigits(now.hour),
          twoDigits(now.minute)};
}

DateTime BirthMoment(const BirthTexts& birth) {
  const std::string text = birth.year + "年"_gbk + birth.month + "月"_gbk + birth.day + "日"_gbk +
                           birth.hour + "时"_gbk + birth.minute + "分"_gbk;
  return ParseDateTimeText(text);
}

DateTime LocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace nw
