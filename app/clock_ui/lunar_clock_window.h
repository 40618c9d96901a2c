#pragma once
// LunarClockWindow "农历时钟工具": lunar and Gregorian month calendars, the calendar card,
// converters to the four pillars, the year's terms, an analogue clock with world times, setting
// the computer's clock, and four timed tasks. The clock, the system actions and the message
// boxes come in through LunarClockDeps so tests can drive them.
#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/system/system_actions.h"
#include "tools/clock.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTabWidget;

namespace nw::tools {

class LunarCalendarWidget;
class LunarDateBox;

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

  // The controls the window reads and changes after building them; the object names are
  // what tests and pictures find them by.
  struct Controls {
    // 农历 page
    LunarCalendarWidget* lunarCalendar = nullptr;  // 农历月历1
    QPlainTextEdit* lunarNote = nullptr;           // 编辑框农历
    // 公历 page
    QCalendarWidget* gregorianCalendar = nullptr;  // 月历1
    QLineEdit* yearBox = nullptr;                  // 编辑框1
    QComboBox* monthBox = nullptr;                 // 组合框2
    QPlainTextEdit* gregorianNote = nullptr;       // 编辑框公历
    // 日历牌 page: the card 图片框4 with 透明标签1 … 透明标签6
    QFrame* card = nullptr;
    std::array<QLabel*, 6> cardLabels{};
    // the converters 图片框5
    QFrame* converters = nullptr;
    QDateEdit* gregorianDate = nullptr;         // 公历日期框
    std::array<QLineEdit*, 3> gregorianTime{};  // 公历时编辑框, 公历分编辑框, 公历秒编辑框
    QLineEdit* gregorianPillars = nullptr;      // 公历柱编辑框
    QLabel* lunarDateCaption = nullptr;         // 透明标签11
    LunarDateBox* lunarDate = nullptr;          // 农历日期框1
    std::array<QLineEdit*, 3> lunarTime{};      // 公历时1, 公历分1, 公历秒1
    QLineEdit* lunarPillars = nullptr;          // 立春编辑框3
    QListWidget* terms = nullptr;               // 选择列表框1
    // 时间 page
    QWidget* canvas = nullptr;            // 画板1
    std::array<QLabel*, 4> worldTimes{};  // 标签5, 标签6, 标签7, 标签10
    QPushButton* change = nullptr;        // 按钮11
    QPushButton* cancel = nullptr;        // 按钮1
    QPushButton* confirm = nullptr;       // 按钮9
    QDateEdit* newDate = nullptr;         // 公历日期框1
    std::array<QLineEdit*, 3> newTime{};  // 公历时编辑框1, 公历分编辑框1, 公历秒编辑框1
    // 事务 page
    std::array<QCheckBox*, 4> taskChecks{};  // 选择框1 … 选择框4
    std::array<QLabel*, 4> taskErrors{};     // 标签错误1 … 标签错误4
    std::array<QLineEdit*, 4> taskTimes{};   // 编辑框2, 编辑框4, 编辑框6, 编辑框7
    QLineEdit* interval = nullptr;           // 编辑框3
    QLineEdit* reminder = nullptr;           // 编辑框5
    std::array<QProgressBar*, 3> bars{};     // 进度条1 … 进度条3
  };

  LunarClockDeps deps_;
  Controls ui_;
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
