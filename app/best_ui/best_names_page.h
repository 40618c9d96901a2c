#pragma once
// The 精选名字 page at work: its filters make a best-names query, the search runs off the window
// thread (a new search replaces one still running), the ranked rows fill the list with each
// name's homophone flag, their source lines are asked for afterwards, and the list takes the
// commands of the other result lists.
#include <QList>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/ui/score_report_window.h"
#include "app/ui/source_lines.h"
#include "calendar/calendar_service.h"
#include "engine/score.h"
#include "generation/best/best_names.h"
#include "generation/best/favourable.h"
#include "generation/result_row.h"
#include "saved/favourites.h"
#include "text/result.h"

namespace nw::ui {

class NameWorkbench;
struct BestPageWidgets;

struct BestServices {
  const ThreeTalentsLookup* talents = nullptr;  // required; used on the search thread
  FavouritesTable* favourites = nullptr;        // 加入自选列表
  SeenNameSet* seen = nullptr;                  // 加入选名列表; required
  ScoreReportEnvironment report;
  // Opens the score report of a request; the real window when empty.
  std::function<void(const std::optional<ReportRequest>& request, bool modal)> openReport;
  // Told when the user picks another 子时 rule (written to the settings file as well).
  std::function<void(calendar::ZiHourRule)> ziHourChanged;
  // Makes the lookup of a given name's source lines, as the report does, for the 出处 column
  // (asked off the window thread after each search); the column shows "?" when empty.
  std::function<SourceLineFetcher::Lookup()> sourceLines;
  // Runs a search's work off the window thread; a thread of the page's own when empty.
  std::function<void(std::function<void()> work)> runInBackground;
  int threads = 1;  // search threads
  // The naming-character table the search draws from; the shipped one when null.
  const NamingCharTable* table = nullptr;
};

class BestNamesPage : public QObject {
  Q_OBJECT
 public:
  BestNamesPage(NameWorkbench& window, BestServices services);
  ~BestNamesPage() override;

  // 搜索: starts a search with the filters as they read now; a search still running is
  // cancelled and its rows never shown.
  void Search();
  bool Searching() const { return searching_; }

  // The query the filters make, with the chart reading when 喜用神 is asked for; an error
  // (GBK) for filters that cannot be searched.
  struct Prepared {
    best::Query query;
    std::optional<best::FavourableReading> reading;
    std::string pillars;  // the chart's four pillars, GBK
  };
  Result<Prepared> Prepare() const;

  // The list commands on the selected row.
  void CommandScore();
  void CommandCopy();
  void CommandAddToPickList();
  void CommandAddToFavourites();

 signals:
  // A search's rows are in the list (or its error is shown: rows -1).
  void searchFinished(int rows);
  // Every listed name has its 出处 cell filled (an answer, or "?" where none could be had).
  void sourcesArrived();

 private:
  void ConnectControls();
  void ShowReading(const Prepared& prepared);
  void RefreshReading();
  // On the window thread: shows a search's rows, made on the search thread.
  void Finished(unsigned run, const Result<std::vector<best::Found>>& found, const QList<QStringList>& rows,
                const std::string& surname);
  void RequestSources();
  void ApplySourceFilter();
  // The name and score of the selected row; none when no row is selected.
  std::optional<ResultRow> SelectedRow() const;
  void Say(const char* utf8);
  void SetStatus(const QString& text, bool problem);

  NameWorkbench& window_;
  const BestPageWidgets& w_;
  BestServices services_;
  unsigned run_ = 0;
  bool searching_ = false;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::thread worker_;
  SourceLineFetcher* fetcher_ = nullptr;
  std::vector<std::string> givens_;  // the given name of each row
  std::vector<ResultRow> listed_;    // the full name and score of each row
  std::size_t sourcesPending_ = 0;
};

// Creates the page's behaviour on the window (owned by it).
BestNamesPage* InstallBestNamesPage(NameWorkbench& window, BestServices services);

}  // namespace nw::ui
