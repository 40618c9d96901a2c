#pragma once
// LunarClockWindow "农历时钟工具": lunar and Gregorian month calendars, the calendar card,
// converters to the four pillars, the year's terms, an analogue clock with world times, setting
// the computer's clock, and four timed tasks. The clock, the system actions and the message
// boxes come in through LunarClockDeps so tests can drive them.
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/system/system_actions.h"
#include "tools/lunar_clock/clock_logic.h"

class QTimer;
class QTabWidget;

namespace nw::tools {

struct LunarClockDeps {
  std::function<QDateTime()> now;                   // the computer's clock
  std::shared_ptr<platform::SystemActions> system;  // clock setting and power-off
  // An information box (reminders) and a warning box (a refused system action).
  std::function<void(const QString&text, const QString&title)> inform, warn;
};

// The real computer: its clock, systemd over D-Bus, modal message boxes.
LunarClockDeps DefaultLunarClockDeps();

class LunarClockWindow : public QWidget {
 public:
  explicit LunarClockWindow(LunarClockDeps deps, QWidget* parent = nullptr);
  ~LunarClockWindow() override;

  // The one-second timer 时钟1 and the one-minute card timer 时钟2; tests call them directly.
  void Tick();
  void RefreshCard();
  const ClockHands& hands() const { return hands_; }
  TimedTasks& tasks() { return tasks_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildLunarPage();
  QWidget* BuildGregorianPage();
  QWidget* BuildCardPage();
  QWidget* BuildTimePage();
  QWidget* BuildTasksPage();
  void PageChanged(int page);
  void DrawClock();
  void ConvertGregorian();
  void ConvertLunar();
  void ShowTerms();
  void StartTasks();
  void CancelTasks();
  void ConfirmTimeChange();
  void EndTimeChange();
  void RunFixedClock();
  DateTime Now() const;

  LunarClockDeps deps_;
  QTabWidget* tabs_ = nullptr;
  QTimer* clockTimer_ = nullptr;
  QTimer* cardTimer_ = nullptr;
  int h_ = 0, m_ = 0, s_ = 0;
  bool clockRunning_ = false;
  ClockHands hands_;
  TimedTasks tasks_;
  qint64 lastClockSetMs_ = -1;  // monotonic, so setting the clock does not fool the limit
  bool clockRefusalShown_ = false;
};

// Opens the window (one at a time) with the real computer behind it.
void OpenLunarClockWindow();

}  // namespace nw::tools
