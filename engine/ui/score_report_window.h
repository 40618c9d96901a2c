#pragma once
// ScoreReportWindow ("名字评分"): one name's report as coloured lines. While it is open the main
// window is hidden; closing it shows the main window again.
#include <QDialog>
#include <functional>
#include <string>

#include "engine/score_report.h"

class QTextEdit;

namespace nw::ui {

// What the report needs from the rest of the program; the program fills it at start-up.
struct ScoreReportEnvironment {
  // Opens 数据库连接1 on data/data.dll and binds the report's record set; false when it fails.
  std::function<bool()> openDatabase;
  // Reads the surname of SettingsFile into CurrentSurname (the report itself does not use it).
  std::function<void()> readSurname;
  ScoreReportSources sources;
};

// The environment of this process (empty hooks until the program sets them).
ScoreReportEnvironment& ReportEnvironment();

class ScoreReportWindow : public QDialog {
  Q_OBJECT
 public:
  // Builds the report of `subject` at once, reading the birth boxes of `mainWindow`
  // (组合框年1 … 组合框分1) and hiding it. Deletes itself when closed.
  ScoreReportWindow(QWidget* mainWindow, const std::string& subject,
                    const ScoreReportEnvironment& environment);

  QTextEdit* Box() const { return box_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void FitBox();
  void Build(const std::string& subject, const ScoreReportEnvironment& environment);
  void ShowMainWindow();

  QWidget* mainWindow_;
  QTextEdit* box_;
};

// Opens the report of ReportSubject over `mainWindow`: shown and left open, or, with `modal`,
// run until it is closed (then nullptr is returned, the window being gone).
ScoreReportWindow* OpenScoreReport(QWidget* mainWindow, bool modal = false);

}  // namespace nw::ui
