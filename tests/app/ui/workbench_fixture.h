#pragma once
// A NameWorkbench over a scratch program folder, with every hook a recording fake.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <deque>
#include <memory>

#include "app/shell/program_state.h"
#include "app/ui/name_workbench.h"
#include "app/ui/startup.h"
#include "app/ui/ui_text.h"
#include "tests/support/test_support.h"
#include "text/gbk.h"

namespace nw::ui::testing {

// A message box as the user saw it, texts in UTF-8.
struct SeenBox {
  std::string text, title;
  app::BoxIcon icon;
  app::BoxButtons buttons;
};

struct Harness {
  static constexpr DateTime kNow{2013, 5, 7, 9, 3, 41};

  Harness() {
    std::filesystem::create_directory(dir.path() / "data");
    context.programDir = dir.path();
    context.programFileName = "nameworkbench";
    context.processNames = [this] { return running; };
    context.now = [] { return kNow; };
    context.ask = [this](const app::MessageBoxRequest& r) {
      boxes.push_back({GbkToUtf8(r.text), GbkToUtf8(r.title), r.icon, r.buttons});
      bool answer = answers.empty() ? true : answers.front();
      if (!answers.empty()) answers.pop_front();
      return answer;
    };
    context.openAddress = [this](const std::string& a) {
      opened.push_back(a);
      return browserAvailable;
    };
    context.exitProgram = [this](int code) { exitCodes.push_back(code); };
    context.trayAvailable = [this] { return trayAvailable; };
    ShellServices& s = context.services;
    s.storeQueryKey = [this] { ++keyStored; };
    s.serviceProbe = [this](QWidget&) {
      ++probes;
      return serviceUp;
    };
    s.updateCheck = [this] {
      ++updateChecks;
      return updateOutcome;
    };
    s.openDatabase = [this](const std::filesystem::path& f) {
      openedDatabases.push_back(f);
      return databaseResult;
    };
    s.closeDatabase = [this] { ++databaseCloses; };
    s.reloadFavourites = [this] { ++favouriteReloads; };
    s.openBirthChart = [this] { ++birthCharts; };
    s.openLunarClock = [this] { ++lunarClocks; };
    s.fillBoyGirlLists = [this] { ++boyGirlFills; };
  }

  NameWorkbench& Window() {
    if (!window) window = std::make_unique<NameWorkbench>(state, context);
    return *window;
  }

  StartupOutcome Start() { return RunStartup(Window()); }

  template <typename T>
  T* Find(const char* name) {
    return Window().findChild<T*>(U(name));
  }

  test::TempDir dir;
  app::ProgramState state;
  ShellContext context;
  std::unique_ptr<NameWorkbench> window;

  // What the fakes answer.
  std::vector<std::string> running{"bash", "nameworkbench"};
  bool serviceUp = true;
  Result<void> databaseResult;
  std::deque<bool> answers;  // message box answers, Yes when empty
  bool trayAvailable = true;
  bool browserAvailable = true;  // what openAddress answers
  UpdateOutcome updateOutcome = UpdateOutcome::kUpToDate;

  // What the fakes saw.
  std::vector<SeenBox> boxes;
  std::vector<std::string> opened;
  std::vector<int> exitCodes;
  std::vector<std::filesystem::path> openedDatabases;
  int keyStored = 0, probes = 0, updateChecks = 0, databaseCloses = 0, favouriteReloads = 0, birthCharts = 0,
      lunarClocks = 0, boyGirlFills = 0;
};

class WorkbenchTest : public ::testing::Test, public Harness {};

}  // namespace nw::ui::testing
