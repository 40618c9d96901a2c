#pragma once
// ScoreReportWindow ("名字评分"): one name's report as coloured lines. While it is open the main
// window is hidden; closing it shows the main window again.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/source_lines.h"
#include "engine/name_origin.h"
#include "engine/score_report.h"

class QTextEdit;

namespace nw::ui {

// What the report needs from the rest of the program, handed to every opener.
struct ScoreReportEnvironment {
  // Opens 数据库连接1 on data/data.dll and binds the report's record set; false when it fails.
  std::function<bool()> openDatabase;
  ScoreReportSources sources;
  // Makes the lookup of the given name's source lines for the last section, on the window thread
  // as the report opens (SourceLineFetcher::ServiceLookup reads the service's address then); the
  // lookup itself runs off the window thread. None: the section says the service cannot be reached.
  std::function<SourceLineFetcher::Lookup()> sourceLines;
};

class ScoreReportWindow : public QDialog {
  Q_OBJECT
 public:
  // Builds the report of `request` at once (an empty box without one) and hides `mainWindow`.
  // Deletes itself when closed.
  ScoreReportWindow(QWidget* mainWindow, const std::optional<ReportRequest>& request,
                    const ScoreReportEnvironment& environment);

  QTextEdit* Box() const { return box_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void FitBox();
  void Build(const std::optional<ReportRequest>& request, const ScoreReportEnvironment& environment);
  void ShowMainWindow();
  // Writes the last section anew from originStart_ to the end, keeping the reader's place.
  void WriteOrigin(const NameOrigin& origin);

  QWidget* mainWindow_;
  QTextEdit* box_;
  std::string name_;
  int originStart_ = -1;
  SourceLineFetcher* fetcher_ = nullptr;
};

// Opens the report of `request` over `mainWindow`: shown and left open, or, with `modal`, run
// until it is closed (then nullptr is returned, the window being gone).
ScoreReportWindow* OpenScoreReport(QWidget* mainWindow, const std::optional<ReportRequest>& request,
                                   const ScoreReportEnvironment& environment, bool modal = false);

}  // namespace nw::ui
