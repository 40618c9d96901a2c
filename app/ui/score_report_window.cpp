#include "app/ui/score_report_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTextEdit>

#include "app/ui/styled_text.h"

namespace nw::ui {

ScoreReportWindow::ScoreReportWindow(QWidget* mainWindow, const std::optional<ReportRequest>& request,
                                     const ScoreReportEnvironment& environment)
    : QDialog(nullptr), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("ScoreReportWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("名字评分"));
  box_ = new QTextEdit(this);
  box_->setObjectName(QString::fromUtf8("超级编辑框1"));
  box_->move(0, 0);
  setGeometry(50, 50, 623, 429);
  Build(request, environment);
}

void ScoreReportWindow::FitBox() { box_->resize(width() - 5, height() - 25); }

void ScoreReportWindow::Build(const std::optional<ReportRequest>& request,
                              const ScoreReportEnvironment& environment) {
  if (mainWindow_) mainWindow_->hide();
  FitBox();
  if (!request) return;
  if (!environment.openDatabase || !environment.openDatabase()) return;
  for (const StyledLine& line : ScoreReportLines(*request, environment.sources)) AppendStyledLine(box_, line);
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

ScoreReportWindow* OpenScoreReport(QWidget* mainWindow, const std::optional<ReportRequest>& request,
                                   const ScoreReportEnvironment& environment, bool modal) {
  auto* window = new ScoreReportWindow(mainWindow, request, environment);
  if (modal) {
    window->exec();
    return nullptr;
  }
  window->show();
  return window;
}

}  // namespace nw::ui
