#pragma once
// The start-up sequence run while NameWorkbench is still hidden: the surname from
// SettingsFile, the single-instance rule, QueryKey, the service probe and update check, the
// database, the data folder's marks, page 介绍, and the window shown.
#include <QCoreApplication>

#include "app/ui/name_workbench.h"

namespace nw::ui {

struct StartupOutcome {
  bool run = true;  // false: end now with exitCode, without entering the message loop
  int exitCode = 0;
};

StartupOutcome RunStartup(NameWorkbench& window);

// Qt's own texts (file dialogs, standard buttons) in Chinese: qtbase_zh_CN from Qt's translation
// folder (Debian: qt6-translations-l10n). False when it is not installed; the texts stay English.
bool InstallQtChineseTexts(QCoreApplication& app);

}  // namespace nw::ui
