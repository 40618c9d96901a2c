#include "app/ui/score_report_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextEdit>
#include <atomic>
#include <thread>

#include "app/ui/styled_text.h"
#include "tests/support/test_support.h"

namespace nw::ui {
namespace {

using test::gbk;

// A stand-in main window.
struct MainWindow {
  QWidget window;
  MainWindow() { window.show(); }
};

std::optional<ReportRequest> Request(const char* name, int score) {
  return MakeReportRequest(gbk(name), score, {"2012", "05", "12", "12", "12"});
}

ScoreReportEnvironment Environment(bool databaseOpens, int* opened = nullptr) {
  ScoreReportEnvironment env;
  env.openDatabase = [databaseOpens, opened] {
    if (opened) ++*opened;
    return databaseOpens;
  };
  env.sources.fourPillars = [](const DateTime&) { return std::array<int, 4>{51, 43, 5, 44}; };
  env.sources.favourable = [](const std::array<int, 4>&) { return test::gbk("火  土  （身弱，喜印、比劫）"); };
  env.sources.cycleName = [](int n) {
    const char* names[] = {"甲寅", "丙午", "戊辰", "丁未"};
    const int positions[] = {51, 43, 5, 44};
    for (int i = 0; i < 4; ++i)
      if (positions[i] == n) return gbk(names[i]);
    return std::string("--");
  };
  env.sources.n81 = [](int) -> std::optional<N81Row> { return N81Row{gbk("一<BR>二"), gbk("吉"), "", ""}; };
  return env;
}

struct Fragment {
  QString text;
  QColor colour;
  double size;
};
// Each line of the box with the format of its first piece.
std::vector<Fragment> Lines(QTextEdit* box) {
  std::vector<Fragment> out;
  for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
    Fragment f{b.text(), {}, 0};
    auto it = b.begin();
    if (!it.atEnd()) {
      f.colour = it.fragment().charFormat().foreground().color();
      f.size = it.fragment().charFormat().fontPointSize();
    }
    out.push_back(f);
  }
  return out;
}

TEST(ScoreReportWindowTest, WritesColouredLinesAndHidesTheMainWindowWhileOpen) {
  MainWindow main;
  auto* report = new ScoreReportWindow(&main.window, Request("王浩", 100), Environment(true));
  report->show();
  EXPECT_FALSE(main.window.isVisible());
  EXPECT_EQ(report->windowTitle(), QString::fromUtf8("名字评分"));
  EXPECT_EQ(report->Box()->objectName(), QString::fromUtf8("超级编辑框1"));
  EXPECT_EQ(report->Box()->size(), QSize(report->width() - 5, report->height() - 25));
  report->resize(700, 500);
  EXPECT_EQ(report->Box()->size(), QSize(695, 475));

  const auto lines = Lines(report->Box());
  // 52 lines (one 字义 line for 浩); each grid's phrase adds one more through its line break.
  // Then the last section: blank, 名字出处, its line, blank, 谐音提示, its line.
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[0].text, QString::fromUtf8("王浩     总分：100"));
  EXPECT_EQ(lines[0].colour, QColor(255, 0, 0));
  EXPECT_EQ(lines[0].size, 12);
  EXPECT_EQ(lines[1].colour, QColor(0, 0, 255));
  EXPECT_EQ(lines[3].text, QString::fromUtf8("公历： 2012年05月12日12时"));  // no lunar source here
  EXPECT_EQ(lines[3].colour, QColor(0, 0x88, 0xFF));
  EXPECT_EQ(lines[3].size, 10);
  EXPECT_EQ(lines[8].text,
            QString::fromUtf8(
                "五行个数： 金：0个  木：2个  水：0个  火：3个  土：3个            五行缺：金  水  "));
  EXPECT_EQ(lines[17].colour, QColor(0, 0x60, 0xC0));
  EXPECT_EQ(lines[19].text, QString::fromUtf8("第5数理:一"));
  EXPECT_EQ(lines[20].text, QString::fromUtf8("二 (吉)"));
  EXPECT_EQ(lines[19].colour, QColor(0xC0, 0x60, 0x00));
  EXPECT_EQ(lines[56].text, QString::fromUtf8("此八字喜用神为:火  土  （身弱，喜印、比劫）"));
  // No source lookup given: the section says so rather than claiming the name has no source.
  EXPECT_EQ(lines[59].text, QString::fromUtf8("诗词查询服务连不上，暂时无法查询出处"));
  EXPECT_EQ(lines.back().text, QString::fromUtf8("未发现不雅谐音"));

  report->close();
  QApplication::processEvents();
  EXPECT_TRUE(main.window.isVisible());
}

TEST(ScoreReportWindowTest, EmptySubjectOrClosedDatabaseGiveAnEmptyBox) {
  MainWindow main;
  int opened = 0;
  auto* empty = new ScoreReportWindow(&main.window, std::nullopt, Environment(true, &opened));
  EXPECT_TRUE(empty->Box()->toPlainText().isEmpty());
  EXPECT_EQ(opened, 0);  // the request is looked at before the database
  EXPECT_FALSE(main.window.isVisible());
  empty->close();

  auto* closed = new ScoreReportWindow(&main.window, Request("王浩", 95), Environment(false, &opened));
  EXPECT_TRUE(closed->Box()->toPlainText().isEmpty());
  EXPECT_EQ(opened, 1);
  closed->close();
  EXPECT_TRUE(main.window.isVisible());
}

// Handles events until `done` holds or two seconds pass.
template <typename F>
bool WaitFor(F done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

TEST(ScoreReportWindowTest, SourceSectionIsFilledWhenTheLookupAnswersWithoutHoldingTheWindow) {
  SourceLineFetcher::ForgetAnswers();
  MainWindow main;
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto asked = std::make_shared<std::string>();
  ScoreReportEnvironment env = Environment(true);
  env.sourceLines = [release, asked] {
    return SourceLineFetcher::Lookup([release, asked](const std::string& given) {
      *asked = given;
      while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return std::optional<std::vector<OriginLine>>(std::vector<OriginLine>(
          4, OriginLine{gbk("青青子衿，悠悠我心。"), gbk("子衿"), gbk("佚名"), gbk("先秦")}));
    });
  };
  auto* report = new ScoreReportWindow(&main.window, Request("李子衿", 90), env);
  report->show();
  // The window is up and says it is asking while the lookup still runs.
  EXPECT_TRUE(report->Box()->toPlainText().contains(QString::fromUtf8("正在查询“子衿”的出处……")));
  *release = true;
  ASSERT_TRUE(
      WaitFor([&] { return report->Box()->toPlainText().contains(QString::fromUtf8("佚名〔先秦〕")); }));
  EXPECT_EQ(*asked, gbk("子衿"));
  const auto lines = Lines(report->Box());
  EXPECT_EQ(lines.back().text, QString::fromUtf8("未发现不雅谐音"));
  EXPECT_EQ(report->Box()->toPlainText().count(QString::fromUtf8("青青子衿")), 3);  // at most three
  EXPECT_FALSE(report->Box()->toPlainText().contains(QString::fromUtf8("正在查询")));
  EXPECT_EQ(report->Box()->textCursor().position(), 0);  // the reader's place is kept
  report->close();
}

TEST(ScoreReportWindowTest, UnreachableServiceIsSaidAndAClosedReportIsLeftAlone) {
  SourceLineFetcher::ForgetAnswers();
  MainWindow main;
  ScoreReportEnvironment env = Environment(true);
  env.sourceLines = [] {
    return SourceLineFetcher::Lookup(
        [](const std::string&) { return std::optional<std::vector<OriginLine>>(); });
  };
  auto* report = new ScoreReportWindow(&main.window, Request("范统", 60), env);
  ASSERT_TRUE(WaitFor([&] {
    return report->Box()->toPlainText().contains(QString::fromUtf8("诗词查询服务连不上，暂时无法查询出处"));
  }));
  EXPECT_TRUE(report->Box()->toPlainText().contains(
      QString::fromUtf8("谐音“饭桶”（fan4 tong3）：骂人无能，读音相同")));
  report->close();

  // An answer arriving after the report is gone is dropped.
  auto slow = [] {
    return SourceLineFetcher::Lookup([](const std::string&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return std::optional<std::vector<OriginLine>>(std::vector<OriginLine>{});
    });
  };
  env.sourceLines = slow;
  auto* gone = new ScoreReportWindow(&main.window, Request("王浩", 80), env);
  delete gone;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(AppendStyledLineTest, InsertsAtTheCaretReplacingTheSelection) {
  QTextEdit box;
  box.setPlainText("abc");
  QTextCursor c = box.textCursor();
  c.setPosition(1);
  c.setPosition(2, QTextCursor::KeepAnchor);  // "b" selected
  box.setTextCursor(c);
  AppendStyledLine(&box, QString::fromUtf8("X"), false, QColor(1, 2, 3), 0);
  EXPECT_EQ(box.toPlainText(), "aXc");
  AppendStyledLine(&box, QString::fromUtf8("Y"), true, QColor(1, 2, 3), 14);
  EXPECT_EQ(box.toPlainText(), "aX\nYc");
}

}  // namespace
}  // namespace nw::ui
