#pragma once
// Combination mode (page 组合模式) and poetry mode (page 诗词模式) on NameWorkbench: the runs that
// Generate starts on those pages, the poem library browser with its dynasty buttons, and the
// search command. Their lists are filled by a RowFiller, so the window stays responsive.
#include <QObject>
#include <QPointer>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/modes_ui/row_filler.h"
#include "generation/poetry.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace nw::ui {

class NameWorkbench;
class ReportList;

struct ModesServices {
  RemoteSelect select;                       // BuildSelect of the remote query client; fails when empty
  RowFiller::RowOf rowOf;                    // NameDetailColumns
  std::chrono::milliseconds busyPeriod{10};  // tick of BusyPopup
  std::string searchBase;                    // the search page; the configured NW_SEARCH_ADDRESS when empty
};

// Page 组合模式: every ordered pair of the characters in 编辑框名字 behind the surname.
class CombinationMode : public QObject {
  Q_OBJECT
 public:
  CombinationMode(NameWorkbench& window, RowFiller::RowOf rowOf);
  // Generate on this page.
  void Run();
  RowFiller& Filler() { return *filler_; }

 private:
  NameWorkbench& window_;
  QPlainTextEdit* characters_;
  QPlainTextEdit* buffer_;
  ReportList* list_;
  QPushButton* generate_;
  RowFiller* filler_;
};

// Page 诗词模式.
class PoetryMode : public QObject {
  Q_OBJECT
 public:
  PoetryMode(NameWorkbench& window, ModesServices services);

  void FillPoets(int dynastyNumber);  // a dynasty button
  void FillTitles();                  // double-click on the poet list
  void ShowPoem();                    // double-click on the title list
  void GeneratePoemNames();           // Generate on this page with a poem in the box
  void SearchName();                  // 百度搜一下

  const std::string& DynastyNumber() const { return dynasty_; }
  RowFiller& Filler() { return *filler_; }

 private:
  // Runs remote work behind BusyPopup with the window hidden; the window comes back in every case.
  void Busy(const std::function<void()>& work);
  Result<std::string> Select(std::string_view table, std::string_view columns,
                             std::string_view condition) const;
  // A failed query, told in a box once the busy popup is gone.
  void ShowFailure(const std::string& reason);

  NameWorkbench& window_;
  ModesServices services_;
  ReportList* poets_;
  ReportList* titles_;
  ReportList* names_;
  QPlainTextEdit* poem_;
  QPlainTextEdit* buffer_;
  QProgressBar* progress_;
  QPushButton* generate_;
  QLabel* noPoets_;
  RowFiller* filler_;
  std::string dynasty_;
  // Whose titles the title list shows: the dynasty and poet id of its fill.
  std::string titlesDynasty_, titlesPoet_;
};

struct Modes {
  CombinationMode* combination = nullptr;
  PoetryMode* poetry = nullptr;
};

// Creates both modes on the window (owned by it) and connects their controls.
Modes InstallModes(NameWorkbench& window, ModesServices services);

// The rows of the poetry list 超级列表框诗词模式, each as its eight column texts (GBK).
std::vector<std::array<std::string, 8>> PoetryListRows(const NameWorkbench& window);

}  // namespace nw::ui
