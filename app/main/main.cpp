// nameworkbench: runs the start-up sequence, then the message loop until the program ends.
// Arguments: --version prints the version; --quit-after-start (for the package test only) ends
// the program once its window is up and writes message boxes to standard error instead.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/clock_ui/lunar_clock_window.h"
#include "app/export_ui/export_commands.h"
#include "app/files/user_files.h"
#include "app/fortune_ui/fortune_tools.h"
#include "app/naming/naming_context.h"
#include "app/naming_ui/program_naming.h"
#include "app/shell/program_state.h"
#include "app/ui/name_workbench.h"
#include "app/ui/startup.h"
#include "app/ui/tools/fun_tables.h"
#include "net/http.h"
#include "net/remote.h"
#include "nw_version.h"
#include "platform/files/program_folder.h"
#include "skin/skin.h"
#include "text/config.h"
#include "text/gbk.h"

namespace {

// The program's own database: the naming context's connection on data/data.dll beside the
// executable.
void WireDatabase(nw::ui::ShellServices& services, nw::app::NamingContext& naming) {
  services.openDatabase = [&naming](const std::filesystem::path& file) {
    return naming.Database().Open(file, "");
  };
  services.closeDatabase = [&naming] { naming.Database().Close(); };
}

// The remote query service over the naming context's network settings: key, probe with the
// one-second clock timer, update check. Network waits on this (the window) thread keep the window
// alive by running its pending events.
void WireNetwork(nw::ui::ShellContext& context, nw::net::NetSettings& net) {
  net.SetEventPump([] {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
  });
  nw::ui::ShellServices& services = context.services;
  services.storeQueryKey = [&net] { net.SetQueryKey(nw::config::Value("NW_QUERY_KEY")); };
  services.serviceProbe = [&net](QWidget& window) {
    return nw::net::ServiceProbe(
        net, nw::config::Value("NW_QUERY_SERVICE_BASE"), nw::net::kScriptName, [&window, &net] {
          auto* timer = new QTimer(&window);
          QObject::connect(timer, &QTimer::timeout, [&net] { net.ServerClockTick(); });
          timer->start(1000);
          return true;
        });
  };
  services.updateCheck = [&context, &net] {
    nw::net::UpdateHooks hooks;
    hooks.askYesNo = [&context](const std::string& text, const std::string& title) {
      return context.ask &&
             context.ask({text, title, nw::app::BoxIcon::kQuestion, nw::app::BoxButtons::kYesNo});
    };
    hooks.openAddress = context.openAddress;
    hooks.endProgram = [] {};  // start-up ends the program when the check says it is updating
    switch (nw::net::UpdateCheck(net, hooks)) {
      case nw::net::UpdateResult::UpToDate:
        return nw::ui::UpdateOutcome::kUpToDate;
      case nw::net::UpdateResult::Declined:
        return nw::ui::UpdateOutcome::kDeclined;
      case nw::net::UpdateResult::Updating:
        return nw::ui::UpdateOutcome::kUpdating;
      case nw::net::UpdateResult::NotChecked:
        break;
    }
    return nw::ui::UpdateOutcome::kNotChecked;
  };
}

// The user's database and settings: the desktop's data and configuration folders, or NW_DATA_DIR.
nw::Result<nw::app::UserFiles> UserFiles(const std::filesystem::path& programDir) {
  const auto folder = [](QStandardPaths::StandardLocation where) {
    return std::filesystem::path(QStandardPaths::writableLocation(where).toStdString()) / "nameworkbench";
  };
  nw::app::UserFilePlaces places{nw::ShippedDataDir(programDir), folder(QStandardPaths::GenericDataLocation),
                                 folder(QStandardPaths::GenericConfigLocation)};
  return nw::app::PrepareUserFiles(nw::app::ApplyDataDirOverride(places));
}

bool HasArgument(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (HasArgument(argc, argv, "--version")) {
    std::printf("nameworkbench %s\n", NW_VERSION);
    return 0;
  }
  const bool quitAfterStart = HasArgument(argc, argv, "--quit-after-start");
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("nameworkbench"));
  QCoreApplication::setApplicationVersion(QStringLiteral(NW_VERSION));
  // Minimised, the window lives hidden in the tray; only 退出 or closing ends the program.
  app.setQuitOnLastWindowClosed(false);
  nw::skin::Apply(app);
  nw::ui::InstallQtChineseTexts(app);

  nw::app::ProgramState state;
  nw::ui::ShellContext context = nw::ui::DefaultShellContext();
  if (quitAfterStart) {
    context.ask = [](const nw::app::MessageBoxRequest& box) {
      std::fprintf(stderr, "message: %s\n", nw::GbkToUtf8(box.text).c_str());
      return false;
    };
  }
  const auto files = UserFiles(context.programDir);
  if (!files) {
    context.ask({nw::Utf8ToGbk("无法准备用户数据：") + files.error(), nw::Utf8ToGbk("出错"),
                 nw::app::BoxIcon::kError, nw::app::BoxButtons::kOk});
    return 1;
  }
  for (const std::string& warning : files->warnings)
    context.ask({warning, nw::Utf8ToGbk("注意"), nw::app::BoxIcon::kError, nw::app::BoxButtons::kOk});
  context.databaseFile = files->database;
  context.settingsFile = files->settings;
  context.settingsUnwritableTold = files->settingsUnwritable;
  nw::app::NamingContext naming(files->database);
  WireDatabase(context.services, naming);
  WireNetwork(context, naming.Net());
  context.services.openLunarClock = [] { nw::tools::OpenLunarClockWindow(); };
  nw::ui::NameWorkbench window(state, context);
  nw::ui::InstallProgramNaming(window, naming);
  nw::ui::InstallFunTools(window);
  nw::ui::InstallFortuneTools(
      window, {[&naming](std::string_view name) { return naming.Score(name); }, &naming.Net()});
  nw::ui::InstallExportCommands(window);
  const nw::ui::StartupOutcome outcome = nw::ui::RunStartup(window);
  if (!outcome.run) return outcome.exitCode;
  if (quitAfterStart) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
  return app.exec();
}
