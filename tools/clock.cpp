#include "tools/clock.h"

#include <cmath>

#include "text/gbk_literal.h"

namespace nw::tools {
namespace {

// The GBK digit word 零..九 (two bytes each).
std::string Digit(int d) { return "零一二三四五六七八九"_gbk.substr(static_cast<std::size_t>(2 * d), 2); }

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::string LunarYearWords(int year) {
  std::string out;
  for (char c : std::to_string(year))
    if (c >= '0' && c <= '9') out += Digit(c - '0');
  return out;
}

std::string LunarMonthWords(int month) {
  if (month == 1) return "正"_gbk;
  if (month == 12) return "腊"_gbk;
  if (month == 11) return "十一"_gbk;
  if (month == 10) return "十"_gbk;
  if (month >= 2 && month <= 9) return Digit(month);
  return {};
}

std::string LunarDayWords(int day) {
  if (day >= 1 && day <= 9) return "初"_gbk + Digit(day);
  if (day == 10) return "初十"_gbk;
  if (day >= 11 && day <= 19) return "十"_gbk + Digit(day - 10);
  if (day == 20) return "二十"_gbk;
  if (day >= 21 && day <= 29) return "廿"_gbk + Digit(day - 20);
  if (day == 30) return "三十"_gbk;
  return {};
}

std::string LunarCardText(const calendar::LunarDate& d) {
  return "农历:"_gbk + LunarYearWords(d.year) + "年"_gbk + LunarMonthWords(d.month) + "月"_gbk +
         LunarDayWords(d.day);
}

ClockHands HandsAt(int h, int m, int s, double cx) {
  ClockHands c;
  const int h12 = h <= 12 ? h : h - 12;
  const int u = h12 * 10 + m / 6 - 30;  // 3 degrees a unit
  c.hour = {u * 3 * kPi / 180, cx - 51};
  c.minute = {(m - 15) * 6 * kPi / 180, cx - 39};
  c.second = {(s - 15) * 6 * kPi / 180, cx - 33};
  c.tailLength = 93 - cx;
  return c;
}

void TimedTasks::Start(const TaskPlan& plan, const DateTime& now) {
  plan_ = plan;
  previous_ = ToSerialSeconds(now);
}

void TimedTasks::DisarmAll() { plan_.eyeRest = plan_.oneTime = plan_.shutdown = plan_.fixedClock = false; }

bool TimedTasks::Reached(const DateTime& at, long long previous, long long now) {
  const long long t = ToSerialSeconds(at);
  return t > previous && t <= now;
}

TickResult TimedTasks::Tick(const DateTime& nowTime) {
  TickResult r;
  const long long now = ToSerialSeconds(nowTime);
  if (plan_.eyeRest && plan_.intervalMinutes > 0) {
    const long long start = ToSerialSeconds(plan_.eyeStart);
    const long long interval = plan_.intervalMinutes * 60LL;
    const long long target = (reminders_ + 1) * interval;
    if (target > previous_ - start && target <= now - start) {
      ++reminders_;  // before the box opens, so ticks while it is open do not repeat it
      r.eyeRestReminder = true;
    }
    r.progress1 = r.eyeRestReminder ? 0 : (now - start) - reminders_ * interval;
  }
  if (plan_.oneTime && Reached(plan_.oneTimeAt, previous_, now)) {
    plan_.oneTime = false;
    r.oneTimeReminder = true;
  }
  if (plan_.shutdown && Reached(plan_.shutdownAt, previous_, now)) {
    plan_.shutdown = false;
    r.powerOff = true;
  }
  r.setClock = plan_.fixedClock;
  previous_ = now;
  return r;
}

}  // namespace nw::tools
