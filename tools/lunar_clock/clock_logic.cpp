#include "tools/lunar_clock/clock_logic.h"

#include <QTimeZone>
#include <cmath>

namespace nw::tools {
namespace {

const QString kDigits = QStringLiteral("零一二三四五六七八九");

constexpr double kPi = 3.14159265358979323846;

}  // namespace

QString LunarYearWords(int year) {
  QString out;
  for (QChar c : QString::number(year)) out += kDigits[c.digitValue()];
  return out;
}

QString LunarMonthWords(int month) {
  if (month == 1) return QStringLiteral("正");
  if (month == 12) return QStringLiteral("腊");
  if (month == 11) return QStringLiteral("十一");
  if (month == 10) return QStringLiteral("十");
  if (month >= 2 && month <= 9) return kDigits[month];
  return {};
}

QString LunarDayWords(int day) {
  if (day >= 1 && day <= 9) return QStringLiteral("初") + kDigits[day];
  if (day == 10) return QStringLiteral("初十");
  if (day >= 11 && day <= 19) return QStringLiteral("十") + kDigits[day - 10];
  if (day == 20) return QStringLiteral("二十");
  if (day >= 21 && day <= 29) return QStringLiteral("廿") + kDigits[day - 20];
  if (day == 30) return QStringLiteral("三十");
  return {};
}

QString LunarCardText(const calendar::LunarDate& d) {
  return QStringLiteral("农历:") + LunarYearWords(d.year) + QStringLiteral("年") + LunarMonthWords(d.month) +
         QStringLiteral("月") + LunarDayWords(d.day);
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

DateTime WallTime(const QDateTime& t) {
  const QDate d = t.date();
  const QTime tm = t.time();
  return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}

DateTime WallTimeIn(const QDateTime& moment, const char* zoneId) {
  return WallTime(moment.toTimeZone(QTimeZone(QByteArray(zoneId))));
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
