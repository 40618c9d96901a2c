#include "app/modes_ui/row_filler.h"

#include <chrono>

#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"

namespace nw::ui {

RowFiller::RowFiller(ReportList* list, RowOf rowOf, QObject* parent)
    : QObject(parent), list_(list), rowOf_(std::move(rowOf)) {}

RowFiller::~RowFiller() { Cancel(); }

void RowFiller::Start(std::vector<std::string> names, std::function<void(int)> rowsIn,
                      std::function<void()> done) {
  Cancel();
  running_ = true;
  rowsIn_ = 0;
  rowsInHook_ = std::move(rowsIn);
  doneHook_ = std::move(done);
  cancel_ = false;
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
    drainPosted_ = false;
    workerDone_ = false;
  }
  worker_ = std::thread(&RowFiller::Work, this, std::move(names), run_);
}

void RowFiller::Cancel() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  running_ = false;
  ++run_;  // drains already queued for the old run find a newer run and do nothing
  std::lock_guard lock(mutex_);
  pending_.clear();
  drainPosted_ = false;
}

void RowFiller::Work(std::vector<std::string> names, unsigned run) {
  using Clock = std::chrono::steady_clock;
  QList<QStringList> batch;
  Clock::time_point last = Clock::now();
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (cancel_) return;
    const std::array<std::string, 8> columns = rowOf_(std::to_string(k + 1), names[k]);
    QStringList row;
    row.reserve(8);
    for (const std::string& c : columns) row.append(FromGbk(c));
    batch.append(std::move(row));
    const Clock::time_point now = Clock::now();
    if (now - last >= std::chrono::milliseconds(kHandOverMs)) {
      HandOver(batch, false, run);
      last = now;
    }
  }
  HandOver(batch, true, run);
}

void RowFiller::HandOver(QList<QStringList>& rows, bool last, unsigned run) {
  std::lock_guard lock(mutex_);
  pending_.append(std::move(rows));
  rows.clear();
  if (last) workerDone_ = true;
  if (!drainPosted_) {
    drainPosted_ = true;
    QMetaObject::invokeMethod(
        this, [this, run] { Drain(run); }, Qt::QueuedConnection);
  }
}

void RowFiller::Drain(unsigned run) {
  if (run != run_) return;
  QList<QStringList> take;
  bool finished = false;
  {
    std::lock_guard lock(mutex_);
    if (pending_.size() <= kMaxRowsPerEvent) {
      take.swap(pending_);
      drainPosted_ = false;
      finished = workerDone_;
    } else {
      take = pending_.mid(0, kMaxRowsPerEvent);
      pending_.remove(0, kMaxRowsPerEvent);
      // The rest in a later event, after whatever the window has to do meanwhile.
      QMetaObject::invokeMethod(
          this, [this, run] { Drain(run); }, Qt::QueuedConnection);
    }
  }
  if (!take.isEmpty()) {
    if (list_) list_->Rows()->AppendRows(take);
    rowsIn_ += static_cast<int>(take.size());
    if (rowsInHook_) rowsInHook_(rowsIn_);
  }
  if (finished) {
    if (worker_.joinable()) worker_.join();
    running_ = false;
    if (doneHook_) doneHook_();
  }
}

}  // namespace nw::ui
