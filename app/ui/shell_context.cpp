#include "app/ui/shell_context.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QUrl>

#include "app/ui/ui_text.h"
#include "platform/process/process_list.h"

namespace nw::ui {
namespace {

bool AskWithMessageBox(const app::MessageBoxRequest& r) {
  QMessageBox box;
  box.setWindowTitle(FromGbk(r.title.empty() ? app::DefaultBoxTitle() : r.title));
  box.setText(FromGbk(r.text));
  switch (r.icon) {
    case app::BoxIcon::kNone:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case app::BoxIcon::kInformation:
      box.setIcon(QMessageBox::Information);
      break;
    case app::BoxIcon::kQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case app::BoxIcon::kError:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  if (r.buttons == app::BoxButtons::kYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(U("是(&Y)"));
    box.button(QMessageBox::No)->setText(U("否(&N)"));
    return box.exec() == QMessageBox::Yes;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(U("确定"));
  box.exec();
  return true;
}

}  // namespace

ShellContext DefaultShellContext() {
  ShellContext c;
  c.programDir = QCoreApplication::applicationDirPath().toStdString();
  c.programFileName = platform::OwnExecutableName();
  // One copy per user: another user's copy on the same machine does not count.
  c.processNames = [] { return platform::RunningProcessNames("/proc", ::getuid()); };
  c.now = LocalNow;
  c.ask = AskWithMessageBox;
  c.openAddress = [](const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
  };
  c.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
  c.exitProgram = [](int code) { QCoreApplication::exit(code); };
  return c;
}

}  // namespace nw::ui
