#pragma once
// The parts of the lunar clock that need no window: the lunar date wording, the hand geometry
// and the four timed tasks. Texts are GBK.
#include <string>

#include "calendar/calendar_service.h"
#include "text/datetime.h"

namespace nw::tools {

// 2013 -> 二零一三; month 1 正, 12 腊 (a leap month reads like its ordinary month); day 初一..三十.
std::string LunarYearWords(int year);
std::string LunarMonthWords(int month);
std::string LunarDayWords(int day);
// "农历:二零一三年正月初一"
std::string LunarCardText(const calendar::LunarDate& date);

// A hand from the centre at `angle` radians (0 pointing right, growing clockwise on screen).
struct Hand {
  double angle = 0, length = 0;
};
struct ClockHands {
  Hand hour, minute, second;
  double tailLength = 0;  // of the second hand, opposite its direction
};
// Hands of H:M:S on a dial whose centre is `cx` from its left edge.
ClockHands HandsAt(int h, int m, int s, double cx);

// The eye-rest, one-time, shutdown and fixed-clock tasks, driven once a second.
struct TaskPlan {
  bool eyeRest = false, oneTime = false, shutdown = false, fixedClock = false;
  DateTime eyeStart, oneTimeAt, shutdownAt, fixedAt;
  int intervalMinutes = 50;
};
struct TickResult {
  bool eyeRestReminder = false, oneTimeReminder = false, powerOff = false, setClock = false;
  long long progress1 = 0;  // eye-rest: seconds into the present interval
};
class TimedTasks {
 public:
  // Arms the tasks the plan checks and disarms the others.
  void Start(const TaskPlan& plan, const DateTime& now);
  void DisarmAll();
  // One tick at `now`. A moment passed since the previous tick counts as reached, so a late
  // tick never loses a reminder or the shutdown.
  TickResult Tick(const DateTime& now);
  const TaskPlan& plan() const { return plan_; }
  int remindersGiven() const { return reminders_; }
  void RestoreReminders(int given) { reminders_ = given; }
  // The fixed-clock task ends (after a refusal, or when the window closes).
  void StopFixedClock() { plan_.fixedClock = false; }

 private:
  static bool Reached(const DateTime& at, long long previous, long long now);
  TaskPlan plan_;
  int reminders_ = 0;  // kept across restarts, as the window keeps it for the program's run
  long long previous_ = 0;
};

}  // namespace nw::tools
