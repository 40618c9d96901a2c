#include "engine/ui/score_report_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QTextEdit>

#include "engine/ui/styled_text.h"
#include "text/gbk.h"
#include "text/text.h"

namespace nw::ui {
namespace {

std::string BoxText(QWidget* window, const char* name) {
  if (!window) return {};
  auto* combo = window->findChild<QComboBox*>(QString::fromUtf8(name));
  return combo ? Utf8ToGbk(combo->currentText().toStdString()) : std::string();
}

}  // namespace

ScoreReportEnvironment& ReportEnvironment() {
  static ScoreReportEnvironment environment;
  return environment;
}

ScoreReportWindow::ScoreReportWindow(QWidget* mainWindow, const std::string& subject,
                                     const ScoreReportEnvironment& environment)
    : QDialog(nullptr), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("ScoreReportWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("名字评分"));
  box_ = new QTextEdit(this);
  box_->setObjectName(QString::fromUtf8("超级编辑框1"));
  box_->move(0, 0);
  setGeometry(50, 50, 623, 429);
  Build(subject, environment);
}

void ScoreReportWindow::FitBox() { box_->resize(width() - 5, height() - 25); }

void ScoreReportWindow::Build(const std::string& subject, const ScoreReportEnvironment& environment) {
  if (mainWindow_) mainWindow_->hide();
  FitBox();
  if (SplitText(subject, Utf8ToGbk("【")).empty()) return;
  if (!environment.openDatabase || !environment.openDatabase()) return;
  const ReportBirthTexts birth = {BoxText(mainWindow_, "组合框年1"), BoxText(mainWindow_, "组合框月1"),
                                  BoxText(mainWindow_, "组合框日1"), BoxText(mainWindow_, "组合框时1"),
                                  BoxText(mainWindow_, "组合框分1")};
  if (environment.readSurname) environment.readSurname();
  for (const StyledLine& line : ScoreReportLines(subject, birth, environment.sources))
    AppendStyledLine(box_, line);
  box_->moveCursor(QTextCursor::Start);
  QApplication::processEvents();
}

void ScoreReportWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitBox();
}

void ScoreReportWindow::ShowMainWindow() {
  if (mainWindow_) mainWindow_->show();
}

void ScoreReportWindow::closeEvent(QCloseEvent* event) {
  ShowMainWindow();
  event->accept();
}

void ScoreReportWindow::done(int result) {
  // Escape and accept/reject end here rather than in closeEvent.
  ShowMainWindow();
  QDialog::done(result);
}

ScoreReportWindow* OpenScoreReport(QWidget* mainWindow, bool modal) {
  auto* window = new ScoreReportWindow(mainWindow, ReportSubject(), ReportEnvironment());
  if (modal) {
    window->exec();
    return nullptr;
  }
  window->show();
  return window;
}

}  // namespace nw::ui
