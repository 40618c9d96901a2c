#pragma once
// BusyPopup: a small frameless popup that counts up ("1%", "2%", … past 100) while a caller
// runs its remote queries with NameWorkbench hidden. It closes itself after its 2000th tick
// (about 20 seconds at the 10 ms period) if the caller has not closed it before.
//
// Callers hold it in a QPointer and finish with Dismiss(): the popup deletes itself when it
// closes, so a popup that already closed is gone and dismissing it does nothing.
#include <QPointer>
#include <QWidget>
#include <chrono>

class QLabel;
class QTimer;

namespace nw::ui {

class BusyPopup : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLastTick = 2000;

  // `period` is the tick period of 时钟1 (10 ms; tests pass a shorter one).
  explicit BusyPopup(std::chrono::milliseconds period = std::chrono::milliseconds(10),
                     QWidget* parent = nullptr);

  // Opens a popup non-modally.
  static QPointer<BusyPopup> Open(std::chrono::milliseconds period = std::chrono::milliseconds(10));
  // Destroys the popup if it is still there.
  static void Dismiss(QPointer<BusyPopup>& popup);

  int Ticks() const { return ticks_; }

 signals:
  void ticked(int count);

 private:
  void OnTick();

  QLabel* label_;
  QTimer* timer_;
  int ticks_ = 0;
};

}  // namespace nw::ui
