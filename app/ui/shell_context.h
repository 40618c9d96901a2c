#pragma once
// What the program's frame needs from the rest of the system and from the platform, as plain
// hooks. The real program fills them in main (net, database, tools); tests put fakes in. A hook
// left empty means that part is not built into this program.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/message_box.h"
#include "text/datetime.h"
#include "text/result.h"

class QWidget;

namespace nw::ui {

// What an update check came to.
enum class UpdateOutcome { kUpToDate, kDeclined, kUpdating, kNotChecked };

struct ShellServices {
  // Stores the query key in the network settings of the remote query client.
  std::function<void()> storeQueryKey;
  // ServiceProbe against the configured service folder and "tavisoftdata.asp"; the window is the
  // one whose timer advances the network settings' clock. True when the service answered.
  std::function<bool(QWidget& window)> serviceProbe;
  // UpdateCheck. kUpdating when it ends the program (the user chose to update).
  std::function<UpdateOutcome()> updateCheck;
  // Opens 数据库连接1 (the naming context's connection) and attaches 记录集3; a failure's reason
  // (GBK) is shown to the user.
  std::function<Result<void>(const std::filesystem::path& file)> openDatabase;
  // Closes 记录集3, 记录集1 and 数据库连接1. Safe to call when nothing is open.
  std::function<void()> closeDatabase;
  // LoadFavourites into 超级列表框3.
  std::function<void()> reloadFavourites;
  // Secondary windows and the boy-or-girl lists.
  std::function<void()> openBirthChart;
  std::function<void()> openLunarClock;
  std::function<void()> fillBoyGirlLists;
};

struct ShellContext {
  std::filesystem::path programDir;  // the folder holding the executable and data/
  // The user's database and settings file; empty: data/data.dll and data/setsoft.ini under
  // programDir.
  std::filesystem::path databaseFile;
  std::filesystem::path settingsFile;
  // Start-up has told the user that the settings file cannot be written.
  bool settingsUnwritableTold = false;
  std::string programFileName;  // the executable's own file name
  std::function<std::vector<std::string>()> processNames;
  std::function<DateTime()> now;
  app::Asker ask;
  // Opens an address with the default handler (browser); false when there is none to open it.
  std::function<bool(const std::string& address)> openAddress;
  // Whether the desktop has a notification area to show the tray icon in.
  std::function<bool()> trayAvailable;
  // Ends the running program with an exit code (leaves the message loop).
  std::function<void(int code)> exitProgram;
  ShellServices services;
};

// The real platform: this process's folder and name, /proc, the local clock, modal message
// boxes, the default browser, leaving the Qt message loop. No services wired.
ShellContext DefaultShellContext();

}  // namespace nw::ui
