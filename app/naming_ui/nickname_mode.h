#pragma once
// The 取小名 page: Generate's nickname run on a worker thread, 自定义测算, and the copy on
// double-click of 超级列表框取小名.
#include <QObject>
#include <atomic>
#include <thread>

#include "generation/random_source.h"

namespace nw::ui {

class NameWorkbench;

class NicknameMode : public QObject {
  Q_OBJECT
 public:
  // `random` is the process source when null.
  NicknameMode(NameWorkbench& window, RandomSource* random = nullptr);
  ~NicknameMode() override;

  // NicknameRun, Generate's entry on the page: by the checked shape, a fresh list filled from a
  // worker; 按钮生成 stays disabled until the last row is in.
  void Run();
  // A press of 按钮自定义测算.
  void CustomEvaluation();
  // A double-click on a row: its nickname, reading, verdict and luck on the clipboard.
  void CopyRow(int row);

 signals:
  // The run's last row is in the list and 按钮生成 is enabled again.
  void runFinished();

 private:
  NameWorkbench& window_;
  RandomSource* random_;
  SystemRandom ownRandom_;  // when no random source is handed in
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  int run_ = 0;  // window thread only
};

// Creates the page's behaviour on the window (owned by it).
NicknameMode* InstallNicknameMode(NameWorkbench& window, RandomSource* random = nullptr);

}  // namespace nw::ui
