#include "calendar/calendar_service.h"

#include <array>

#include "platform/calendar/chinese_calendar.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::calendar {
namespace {

const std::int64_t kFirstLunarDay = DaysFromCivil(1901, 2, 19);
const std::int64_t kLastLunarDay = DaysFromCivil(2048, 12, 31);
constexpr int kFirstTermYear = 1880, kLastTermYear = 2079;

// Splits a UTF-8 list of one-character names into GBK texts.
template <std::size_t N>
std::array<std::string, N> GbkChars(std::string_view utf8) {
  std::array<std::string, N> out;
  const std::string gbk = Utf8ToGbk(utf8);
  for (std::size_t i = 0; i < N; ++i) out[i] = gbk.substr(2 * i, 2);
  return out;
}

const std::array<std::string, 60>& CycleNames() {
  static const std::array<std::string, 60> names = [] {
    const auto stems = GbkChars<10>("甲乙丙丁戊己庚辛壬癸");
    const auto branches = GbkChars<12>("子丑寅卯辰巳午未申酉戌亥");
    std::array<std::string, 60> n;
    for (int i = 0; i < 60; ++i) n[i] = stems[i % 10] + branches[i % 12];
    return n;
  }();
  return names;
}

const std::array<std::string, 30>& NaYinNames() {
  static const std::array<std::string, 30> names = [] {
    const char* utf8[30] = {"海中金", "炉中火", "大林木", "路边土", "剑锋金", "山头火", "涧下水", "城墙土",
                            "白蜡金", "杨柳木", "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金",
                            "山下火", "平地木", "壁上土", "金泊金", "佛灯火", "天河水", "大驿土", "钗钏金",
                            "桑松木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};
    std::array<std::string, 30> n;
    for (int i = 0; i < 30; ++i) n[i] = Utf8ToGbk(utf8[i]);
    return n;
  }();
  return names;
}

DateTime DateOfDay(std::int64_t day) {
  DateTime t;
  CivilFromDays(day, t.year, t.month, t.day);
  return t;
}

Error NotADate() { return Error{"不是有效的日期"_gbk, ErrorKind::kInvalidInput}; }
Error OutOfRange() { return Error{"日期超出历法范围"_gbk, ErrorKind::kInvalidInput}; }

}  // namespace

Result<LunarDate> GetLunarDate(const DateTime& date) {
  if (!IsValidDateTime(date)) return NotADate();
  const std::int64_t day = DaysFromCivil(date.year, date.month, date.day);
  if (day < kFirstLunarDay || day > kLastLunarDay) return OutOfRange();
  const auto l = chinese::LunarFromDay(day);
  if (!l) return OutOfRange();
  return LunarDate{l->year, l->month, l->day, l->leap};
}

Result<PillarPositions> GetPillarPositions(const DateTime& moment, ZiHourRule rule) {
  if (!IsValidDateTime(moment)) return NotADate();
  if (moment.year <= 1900) return OutOfRange();
  const std::int64_t day = DaysFromCivil(moment.year, moment.month, moment.day);
  if (day < kFirstLunarDay || moment.year > 2048) return PillarPositions{};
  const auto p = chinese::PillarsAt(ToSerialSeconds(moment));
  if (!p) return OutOfRange();
  PillarPositions out = *p;
  if (rule == ZiHourRule::kDayMovesAtMidnight && moment.hour == 23) {
    // One step back in the cycle: the calendar day's own day pillar, as it was before 23:00.
    out[2] = out[2] == 1 ? 60 : out[2] - 1;
  }
  return out;
}

Result<FourPillars> GetFourPillars(const DateTime& moment, ZiHourRule rule) {
  const auto at = GetPillarPositions(moment, rule);
  if (!at) return at.failure();
  return FourPillars{CycleName((*at)[0]), CycleName((*at)[1]), CycleName((*at)[2]), CycleName((*at)[3])};
}

std::string CycleName(int n) { return n >= 1 && n <= 60 ? CycleNames()[n - 1] : std::string(); }

std::string NaYinOf(int n) { return n >= 1 && n <= 60 ? NaYinNames()[(n - 1) / 2] : std::string(); }

std::string NaYin(std::string_view ganZhi) {
  const auto& names = CycleNames();
  for (int i = 0; i < 60; ++i)
    if (names[i] == ganZhi) return NaYinNames()[i / 2];
  return {};
}

ZodiacAnimal ZodiacOf(int year) {
  static const auto animals = GbkChars<12>("鼠牛虎兔龙蛇马羊猴鸡狗猪");
  if (year < 4) return {};
  const int i = (year - 4) % 12;
  return {animals[i], i + 1};
}

DateTime SolarTerm(int year, int term) {
  if (year < kFirstTermYear || year > kLastTermYear) return kNoDateTime;
  const auto moment = chinese::TermMoment(year, term);
  return moment ? FromSerialSeconds(*moment) : kNoDateTime;
}

std::string SolarTermName(int term) {
  static const std::array<std::string, 24> names = [] {
    const char* utf8[24] = {"立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满",
                            "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露", "秋分",
                            "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};
    std::array<std::string, 24> n;
    for (int i = 0; i < 24; ++i) n[i] = Utf8ToGbk(utf8[i]);
    return n;
  }();
  return term >= 1 && term <= 24 ? names[term - 1] : std::string();
}

std::vector<LunarMonthInfo> LunarMonthsOf(int lunarYear) {
  std::vector<LunarMonthInfo> out;
  for (const auto& m : chinese::MonthsOfLunarYear(lunarYear)) {
    if (m.firstDay + m.length - 1 < kFirstLunarDay || m.firstDay > kLastLunarDay) continue;
    out.push_back({m.month, m.leap, DateOfDay(m.firstDay), m.length});
  }
  return out;
}

Result<DateTime> GetGregorianDate(const LunarDate& date) {
  const auto day = chinese::DayFromLunar({date.year, date.month, date.day, date.leap});
  if (!day || *day < kFirstLunarDay || *day > kLastLunarDay) return OutOfRange();
  return DateOfDay(*day);
}

}  // namespace nw::calendar
