// Pictures of the filled pages and windows of the offline modes and tools for
// nameworkbench-pictures: nicknames, English names, the boy-or-girl answer, a zodiac article and
// BirthChartWindow with and without missing elements and outside the calendar, and the score
// report's last section (source lines from query-service when one answers at the configured
// address, else the section's "cannot reach" line).
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <cstdio>

#include "app/naming_ui/english_names_mode.h"
#include "app/naming_ui/nickname_mode.h"
#include "app/ui/name_workbench.h"
#include "app/ui/score_report_window.h"
#include "app/ui/tools/birth_chart_window.h"
#include "app/ui/tools/fun_tables.h"
#include "app/ui/ui_text.h"
#include "net/settings.h"
#include "text/gbk.h"

namespace nw::ui {
namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

void Save(QWidget* w, const QString& path) {
  Settle();
  if (!w->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Runs the event loop until `signal` of `sender` (connected before any event runs) or 20 s.
template <typename Sender, typename Signal>
void WaitFor(Sender* sender, Signal signal) {
  QEventLoop loop;
  QObject::connect(sender, signal, &loop, &QEventLoop::quit);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
}

void SetBirth(NameWorkbench& window, const char* year, const char* month, const char* day, const char* hour) {
  const std::pair<const char*, const char*> boxes[] = {
      {"组合框年1", year}, {"组合框月1", month}, {"组合框日1", day}, {"组合框时1", hour}};
  for (auto [name, text] : boxes) window.findChild<QComboBox*>(U(name))->setEditText(U(text));
}

void SaveChart(NameWorkbench& window, const QString& path) {
  BirthChartWindow* chart = OpenBirthChartWindow(window);
  WaitFor(chart, &BirthChartWindow::analysed);
  Save(chart, path);
  chart->close();
}

// The report of 李子衿, scrolled to its end once the source lookup has answered.
void SaveScoreReport(NameWorkbench& window, const QString& path) {
  const net::NetSettings net;  // the configured service address
  ScoreReportEnvironment env;
  env.openDatabase = [] { return true; };
  env.sourceLines = [&net] { return SourceLineFetcher::ServiceLookup(net); };
  auto request = MakeReportRequest(Utf8ToGbk("李子衿"), 90, {"2012", "05", "12", "12", "12"});
  QPointer<ScoreReportWindow> report = OpenScoreReport(&window, request, env);
  for (int i = 0; i < 300 && report->Box()->toPlainText().contains(U("正在查询")); ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
  report->Box()->moveCursor(QTextCursor::End);
  Save(report, path);
  report->close();
}

}  // namespace

void SaveExtraPictures(NameWorkbench& window, const QString& out) {
  InstallFunTools(window);
  NicknameMode* nicknames = InstallNicknameMode(window);

  window.Pages()->setCurrentIndex(kPageNickname);
  window.findChild<QRadioButton*>(U("单选框A儿型"))->setChecked(true);
  QEventLoop loop;
  QObject::connect(nicknames, &NicknameMode::runFinished, &loop, &QEventLoop::quit);
  nicknames->Run();
  loop.exec();
  Save(&window, out + QStringLiteral("/extra_nicknames.png"));
  window.findChild<QLineEdit*>(U("编辑框自定义测算"))->setText(U("贝贝"));
  nicknames->CustomEvaluation();
  Save(&window, out + QStringLiteral("/extra_nickname_custom.png"));

  window.Pages()->setCurrentIndex(kPageEnglish);
  RunEnglishNames(window);
  Save(&window, out + QStringLiteral("/extra_english.png"));

  window.Pages()->setCurrentIndex(kPageFunTools);
  window.OnFunMenuItem(2);
  window.findChild<QComboBox*>(U("组合框生男生女岁数1"))->setEditText(U("21"));
  BoyOrGirlLookup(window);
  Save(&window, out + QStringLiteral("/extra_boy_or_girl.png"));
  window.OnFunMenuItem(4);
  auto* zodiac = window.findChild<QComboBox*>(U("组合框生肖人士运程"));
  emit zodiac->textActivated(zodiac->itemText(4));
  Save(&window, out + QStringLiteral("/extra_zodiac_dragon.png"));

  SaveChart(window, out + QStringLiteral("/extra_chart_default.png"));
  SetBirth(window, "2012", "03", "15", "05");
  SaveChart(window, out + QStringLiteral("/extra_chart_two_missing.png"));
  SetBirth(window, "1900", "06", "01", "12");
  SaveChart(window, out + QStringLiteral("/extra_chart_out_of_range.png"));
  SaveScoreReport(window, out + QStringLiteral("/extra_score_report.png"));
}

}  // namespace nw::ui
