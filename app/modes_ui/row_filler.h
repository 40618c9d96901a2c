#pragma once
// Fills a report list with scored name rows computed on a worker thread. Rows reach the list's
// model in batches through the window's event queue, each batch small enough that the window
// keeps answering while tens of thousands of rows come in.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace nw::ui {

class ReportList;

class RowFiller : public QObject {
  Q_OBJECT
 public:
  // The eight columns of a row for a serial number and a full name (GBK); runs on the worker.
  using RowOf = std::function<std::array<std::string, 8>(std::string_view serial, std::string_view name)>;

  // Rows handed to the list in one event at most, and how often the worker hands rows over.
  // Every hand-over costs the window a relayout and a repaint of the list, so fewer, larger
  // batches cost far less in all, while one event of 2,000 rows stays well within a frame or two.
  static constexpr int kMaxRowsPerEvent = 2000;
  static constexpr int kHandOverMs = 25;

  RowFiller(ReportList* list, RowOf rowOf, QObject* parent = nullptr);
  ~RowFiller() override;

  // Appends one row per name, numbered from 1, behind the list's rows. `rowsIn(k)` runs on the
  // window thread after each batch with the number of rows in so far; `done` after the last
  // row (at once, through the event queue, when there are no names). A fill still running is
  // cancelled first.
  void Start(std::vector<std::string> names, std::function<void(int rowsIn)> rowsIn,
             std::function<void()> done);
  // Stops the worker; rows not yet in the list are dropped and `done` is not called.
  void Cancel();
  bool Running() const { return running_; }

 private:
  void Work(std::vector<std::string> names, unsigned run);
  void HandOver(QList<QStringList>& rows, bool last, unsigned run);
  void Drain(unsigned run);

  QPointer<ReportList> list_;
  RowOf rowOf_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  bool running_ = false;
  unsigned run_ = 0;
  int rowsIn_ = 0;
  std::function<void(int)> rowsInHook_;
  std::function<void()> doneHook_;

  std::mutex mutex_;  // guards the three below
  QList<QStringList> pending_;
  bool drainPosted_ = false;
  bool workerDone_ = false;
};

}  // namespace nw::ui
