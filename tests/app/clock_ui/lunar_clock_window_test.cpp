// LunarClockWindow driven through its named controls, with a fake clock, a fake system layer
// and recorded message boxes.
#include "app/clock_ui/lunar_clock_window.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeZone>
#include <cmath>
#include <vector>

#include "calendar/calendar_service.h"
#include "text/gbk.h"

namespace nw::tools {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class FakeSystem final : public platform::SystemActions {
 public:
  platform::ActionResult SetClock(const DateTime& local) override {
    clockSets.push_back(local);
    return answer;
  }
  platform::ActionResult PowerOff() override {
    ++powerOffs;
    return answer;
  }
  std::vector<DateTime> clockSets;
  int powerOffs = 0;
  platform::ActionResult answer{true, {}};
};

struct Box {
  QString text, title;
};

class LunarClockWindowTest : public ::testing::Test {
 protected:
  void Open(const DateTime& at) {
    now_ = at;
    LunarClockDeps deps;
    deps.now = [this] {
      return QDateTime(QDate(now_.year, now_.month, now_.day), QTime(now_.hour, now_.minute, now_.second),
                       QTimeZone(8 * 3600));
    };
    deps.system = system_;
    deps.inform = [this](const QString& t, const QString& title) { informed_.push_back({t, title}); };
    deps.warn = [this](const QString& t, const QString& title) { warned_.push_back({t, title}); };
    window_ = std::make_unique<LunarClockWindow>(deps);
  }
  template <class T = QWidget>
  T* W(const char* name) {
    T* w = window_->findChild<T*>(U(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(const char* name) { W<QPushButton>(name)->click(); }
  // Moves the fake clock on second by second, one timer tick each.
  void Advance(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      now_ = AddSeconds(now_, 1);
      window_->Tick();
    }
  }
  void JumpTo(const DateTime& t) {
    now_ = t;
    window_->Tick();
  }
  QString Pillars(const DateTime& t) {
    const calendar::FourPillars p = calendar::GetFourPillars(t).value_or({});
    return QString::fromStdString(GbkToUtf8(p.year + " " + p.month + " " + p.day + " " + p.hour));
  }

  DateTime now_;
  std::shared_ptr<FakeSystem> system_ = std::make_shared<FakeSystem>();
  std::vector<Box> informed_, warned_;
  std::unique_ptr<LunarClockWindow> window_;
};

const DateTime kNewYear2013{2013, 2, 10, 12, 0, 0};  // Sunday, 正月初一

TEST_F(LunarClockWindowTest, OpeningFillsCardConvertersAndTaskBoxes) {
  Open(kNewYear2013);
  EXPECT_EQ(window_->windowTitle(), U("农历时钟工具"));
  EXPECT_EQ(W<QLabel>("透明标签1")->text(), U("2013年2月"));
  EXPECT_EQ(W<QLabel>("透明标签2")->text(), U("10"));
  EXPECT_EQ(W<QLabel>("透明标签3")->text(), U("星期日"));
  EXPECT_TRUE(W<QLabel>("透明标签2")->styleSheet().contains(U("255,0,0")));  // a Sunday is red
  EXPECT_EQ(W<QLabel>("透明标签4")->text(), U("12:00:00"));
  EXPECT_EQ(W<QLabel>("透明标签5")->text(), U("农历:二零一三年正月初一"));
  EXPECT_EQ(W<QLabel>("透明标签6")->text(), U("四柱:") + Pillars(kNewYear2013));
  EXPECT_EQ(W<QLineEdit>("公历柱编辑框")->text(), Pillars(kNewYear2013));
  EXPECT_EQ(W<QLineEdit>("立春编辑框3")->text(), Pillars(kNewYear2013));  // the lunar box holds today too
  EXPECT_EQ(W<QLineEdit>("编辑框2")->text(), U("2013年2月10日12时"));
  EXPECT_EQ(W<QLineEdit>("编辑框4")->text(), U("2013年2月10日13时"));
  EXPECT_EQ(W<QLineEdit>("编辑框6")->text(), U("2013年2月10日12时10分"));
  EXPECT_EQ(W<QLineEdit>("编辑框3")->text(), U("50"));
  // Noon: every hand points up.
  for (double a :
       {window_->hands().hour.angle, window_->hands().minute.angle, window_->hands().second.angle}) {
    EXPECT_NEAR(std::cos(a), 0, 1e-9);
    EXPECT_NEAR(std::sin(a), -1, 1e-9);
  }

  // On a weekday the day is teal and the week day black.
  Open({2013, 2, 12, 9, 30, 0});
  EXPECT_TRUE(W<QLabel>("透明标签2")->styleSheet().contains(U("0,128,128")));
  EXPECT_TRUE(W<QLabel>("透明标签3")->styleSheet().contains(U("0,0,0")));
}

TEST_F(LunarClockWindowTest, EachPageSetsItsSizeAndTheWindowFollows) {
  Open(kNewYear2013);
  auto* tabs = W<QTabWidget>("万年历选择夹");
  ASSERT_EQ(tabs->count(), 5);
  const QSize sizes[] = {{380, 326}, {287, 218}, {250, 290}, {410, 312}, {380, 286}};
  for (int page : {1, 2, 3, 4, 0}) {
    tabs->setCurrentIndex(page);
    EXPECT_EQ(tabs->size(), sizes[page]) << page;
    EXPECT_EQ(window_->size(), sizes[page] + QSize(14, 38)) << page;
  }
}

TEST_F(LunarClockWindowTest, WorldTimesFollowDaylightSaving) {
  Open({2013, 1, 15, 12, 0, 0});
  EXPECT_EQ(W<QLabel>("标签5")->text(), U("2013年1月15日12时 星期二"));
  EXPECT_EQ(W<QLabel>("标签6")->text(), U("2013年1月15日4时 星期二"));
  EXPECT_EQ(W<QLabel>("标签7")->text(), U("2013年1月14日20时 星期一"));
  EXPECT_EQ(W<QLabel>("标签10")->text(), U("2013年1月14日23时 星期一"));
  JumpTo({2013, 7, 15, 12, 0, 0});
  EXPECT_EQ(W<QLabel>("标签6")->text(), U("2013年7月15日5时 星期一"));
  EXPECT_EQ(W<QLabel>("标签7")->text(), U("2013年7月14日21时 星期日"));
  EXPECT_EQ(W<QLabel>("标签10")->text(), U("2013年7月15日 星期一"));
}

TEST_F(LunarClockWindowTest, EyeRestReminderEveryFiftyMinutes) {
  Open({2013, 2, 12, 9, 0, 0});
  W<QCheckBox>("选择框1")->setChecked(true);
  Click("按钮3");
  EXPECT_EQ(W<QProgressBar>("进度条1")->maximum(), 3000);
  for (int minutes : {50, 100, 150}) {
    JumpTo(AddSeconds({2013, 2, 12, 9, 0, 0}, minutes * 60 - 1));
    EXPECT_EQ(informed_.size(), static_cast<std::size_t>(minutes / 50 - 1)) << minutes;
    Advance(1);
    ASSERT_EQ(informed_.size(), static_cast<std::size_t>(minutes / 50)) << minutes;
    EXPECT_EQ(informed_.back().title, U("休息一会吧！"));
    EXPECT_EQ(informed_.back().text,
              U("你已经在电脑前面连续工作50分钟了，为了保护眼睛\r\n和你的身体，请注意休息！"));
    EXPECT_EQ(W<QProgressBar>("进度条1")->value(), 0);
    Advance(1);
    EXPECT_EQ(W<QProgressBar>("进度条1")->value(), 1);
  }
}

TEST_F(LunarClockWindowTest, OneTimeReminderFiresOnceAndStartArmsItAgain) {
  Open(kNewYear2013);
  W<QCheckBox>("选择框2")->setChecked(true);
  W<QLineEdit>("编辑框4")->setText(U("2013年2月10日12时0分5秒"));
  W<QLineEdit>("编辑框5")->setText(U("打疫苗"));
  Click("按钮3");
  EXPECT_EQ(W<QProgressBar>("进度条2")->maximum(), 5);
  Advance(4);
  EXPECT_EQ(W<QProgressBar>("进度条2")->value(), 4);
  Advance(10);
  ASSERT_EQ(informed_.size(), 1u);
  EXPECT_EQ(informed_[0].text, U("打疫苗"));
  EXPECT_EQ(informed_[0].title, U("别忘了！"));
  EXPECT_TRUE(W<QCheckBox>("选择框2")->isChecked());  // unchecks nothing
  W<QLineEdit>("编辑框4")->setText(U("2013年2月10日12时0分20秒"));
  Click("按钮3");
  Advance(10);
  EXPECT_EQ(informed_.size(), 2u);
}

TEST_F(LunarClockWindowTest, CancelAllDisarmsAnArmedShutdown) {
  Open(kNewYear2013);
  W<QCheckBox>("选择框3")->setChecked(true);
  W<QLineEdit>("编辑框6")->setText(U("2013年2月10日12时0分3秒"));
  Click("按钮3");
  Click("按钮6");
  for (const char* box : {"选择框1", "选择框2", "选择框3", "选择框4"})
    EXPECT_FALSE(W<QCheckBox>(box)->isChecked());
  Advance(10);
  EXPECT_EQ(system_->powerOffs, 0);
}

TEST_F(LunarClockWindowTest, ShutdownAsksTheSystemOnceAndShowsARefusal) {
  Open(kNewYear2013);
  system_->answer = {false, "Interactive authentication required."};
  W<QCheckBox>("选择框3")->setChecked(true);
  W<QLineEdit>("编辑框6")->setText(U("2013年2月10日12时0分3秒"));
  Click("按钮3");
  Advance(2);
  EXPECT_EQ(system_->powerOffs, 0);
  Advance(10);
  EXPECT_EQ(system_->powerOffs, 1);
  ASSERT_EQ(warned_.size(), 1u);
  EXPECT_TRUE(warned_[0].text.contains(U("Interactive authentication required.")));
}

TEST_F(LunarClockWindowTest, ConfirmedTimeChangeSetsTheClockAndShowsARefusal) {
  Open(kNewYear2013);
  W<QTabWidget>("万年历选择夹")->setCurrentIndex(3);
  EXPECT_FALSE(W<QPushButton>("按钮9")->isEnabled());
  Click("按钮11");
  EXPECT_TRUE(W<QPushButton>("按钮9")->isEnabled());
  W<QDateEdit>("公历日期框1")->setDate(QDate(2014, 3, 5));
  W<QLineEdit>("公历时编辑框1")->setText(U("3"));
  W<QLineEdit>("公历分编辑框1")->setText(U("30"));
  W<QLineEdit>("公历秒编辑框1")->setText(U("7"));
  // While the clock stands still the dial shows the typed time: 03:30, 15 degrees past three.
  EXPECT_NEAR(window_->hands().hour.angle, 15 * 3.14159265358979 / 180, 1e-9);
  Advance(1);
  EXPECT_EQ(W<QLineEdit>("公历时编辑框1")->text(), U("3"));
  Click("按钮9");
  ASSERT_EQ(system_->clockSets.size(), 1u);
  EXPECT_EQ(system_->clockSets[0], (DateTime{2014, 3, 5, 3, 30, 7}));
  EXPECT_TRUE(warned_.empty());
  EXPECT_FALSE(W<QPushButton>("按钮9")->isEnabled());

  system_->answer = {false, "Access denied"};
  Click("按钮11");
  W<QLineEdit>("公历时编辑框1")->setText(U("25"));  // no such hour: nothing is set
  Click("按钮9");
  EXPECT_EQ(system_->clockSets.size(), 1u);
  ASSERT_EQ(warned_.size(), 1u);
  Click("按钮11");
  W<QLineEdit>("公历时编辑框1")->setText(U("4"));
  Click("按钮9");
  EXPECT_EQ(system_->clockSets.size(), 2u);
  ASSERT_EQ(warned_.size(), 2u);
  EXPECT_TRUE(warned_[1].text.contains(U("Access denied")));
}

TEST_F(LunarClockWindowTest, FixedClockAtMostOnceASecondStopsOnRefusalAndOnClose) {
  Open(kNewYear2013);
  W<QCheckBox>("选择框4")->setChecked(true);
  W<QLineEdit>("编辑框7")->setText(U("2013年2月10日8时"));
  Click("按钮3");
  for (int i = 0; i < 5; ++i) window_->Tick();  // five ticks within one real second
  ASSERT_EQ(system_->clockSets.size(), 1u);
  EXPECT_EQ(system_->clockSets[0], (DateTime{2013, 2, 10, 8, 0, 0}));
  window_->close();
  window_->Tick();
  EXPECT_EQ(system_->clockSets.size(), 1u);

  Open(kNewYear2013);
  system_->answer = {false, "Access denied"};
  W<QCheckBox>("选择框4")->setChecked(true);
  Click("按钮3");
  window_->Tick();
  EXPECT_EQ(system_->clockSets.size(), 2u);
  EXPECT_EQ(warned_.size(), 1u);
}

TEST_F(LunarClockWindowTest, UnreadableTaskTimeIsShownAndTheTaskStaysOff) {
  Open(kNewYear2013);
  W<QCheckBox>("选择框3")->setChecked(true);
  W<QLineEdit>("编辑框6")->setText(U("明天中午"));
  W<QCheckBox>("选择框1")->setChecked(true);
  W<QLineEdit>("编辑框3")->setText(U("0"));
  Click("按钮3");
  EXPECT_FALSE(W<QLabel>("标签错误3")->text().isEmpty());
  EXPECT_FALSE(W<QLabel>("标签错误1")->text().isEmpty());
  EXPECT_TRUE(W<QLabel>("标签错误2")->text().isEmpty());
  EXPECT_FALSE(window_->tasks().plan().shutdown);
  EXPECT_FALSE(window_->tasks().plan().eyeRest);
  W<QLineEdit>("编辑框6")->setText(U("2013年2月10日12时0分2秒"));
  Click("按钮3");
  EXPECT_TRUE(W<QLabel>("标签错误3")->text().isEmpty());
  Advance(3);
  EXPECT_EQ(system_->powerOffs, 1);
}

TEST_F(LunarClockWindowTest, TermListAndLunarConverter) {
  Open(kNewYear2013);
  W<QTabWidget>("万年历选择夹")->setCurrentIndex(2);
  Click("按钮7");
  auto* list = W<QListWidget>("选择列表框1");
  EXPECT_FALSE(list->isHidden());
  ASSERT_EQ(list->count(), 24);
  EXPECT_TRUE(list->item(0)->text().startsWith(U("立春:2013年2月4日0时13分")))
      << list->item(0)->text().toStdString();
  EXPECT_TRUE(list->item(23)->text().startsWith(U("大寒:2013年1月20日")))
      << list->item(23)->text().toStdString();
  Click("按钮8");
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(W<QLabel>("透明标签11")->text(), U("农历日期:2013年1月1日"));
  W<QLineEdit>("公历时1")->setText(U("23"));
  EXPECT_EQ(W<QLineEdit>("立春编辑框3")->text(), Pillars({2013, 2, 10, 23, 0, 0}));
  W<QDateEdit>("公历日期框")->setDate(QDate(2013, 2, 4));
  W<QLineEdit>("公历时编辑框")->setText(U("0"));
  W<QLineEdit>("公历分编辑框")->setText(U("13"));
  W<QLineEdit>("公历秒编辑框")->setText(U("0"));
  EXPECT_EQ(W<QLineEdit>("公历柱编辑框")->text(), U("壬辰 癸丑 辛丑 戊子"));  // just before 立春
}

}  // namespace
// 今天 on either calendar page puts the calendar back in place of the explanation.
TEST_F(LunarClockWindowTest, TodayHidesTheExplanation) {
  Open(kNewYear2013);
  window_->show();
  struct Page {
    const char* explain;
    const char* today;
    const char* note;
  } pages[] = {{"按钮公历说明", "按钮2", "编辑框农历"}, {"按钮4", "按钮5", "编辑框公历"}};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.note);
    W<QPushButton>(p.explain)->click();
    ASSERT_FALSE(W<QPlainTextEdit>(p.note)->isHidden());
    Click(p.today);
    EXPECT_TRUE(W<QPlainTextEdit>(p.note)->isHidden());
  }
}

}  // namespace nw::tools
