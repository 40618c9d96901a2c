#include "app/ui/score_report_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScrollBar>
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
  box_->moveCursor(QTextCursor::End);
  originStart_ = box_->textCursor().position();
  name_ = request->name;
  const std::string given = GivenNameOf(name_);
  NameOrigin origin;
  if (!given.empty() && !environment.sourceLines) origin.state = NameOrigin::State::kUnreachable;
  for (const StyledLine& line : NameOriginLines(name_, origin)) AppendStyledLine(box_, line);
  box_->moveCursor(QTextCursor::Start);
  if (!given.empty() && environment.sourceLines) {
    fetcher_ = new SourceLineFetcher(environment.sourceLines(), this);
    fetcher_->Request({given}, [this](const std::string&, const NameOrigin& answer) { WriteOrigin(answer); });
  }
  QApplication::processEvents();
}

void ScoreReportWindow::WriteOrigin(const NameOrigin& origin) {
  const int caret = box_->textCursor().position(), scroll = box_->verticalScrollBar()->value();
  QTextCursor c(box_->document());
  c.setPosition(originStart_);
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  box_->setTextCursor(c);
  for (const StyledLine& line : NameOriginLines(name_, origin)) AppendStyledLine(box_, line);
  QTextCursor back(box_->document());
  back.setPosition(std::min(caret, box_->document()->characterCount() - 1));
  box_->setTextCursor(back);
  box_->verticalScrollBar()->setValue(scroll);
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
