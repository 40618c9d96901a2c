#pragma once
// NameWorkbench, the main window: toolbar 工具条1, the settings strip 分组框18, the page control
// 高级选择夹1 with its eleven pages and 精选名字 last, the tray icon 托盘图标1 with 托盘菜单, the list menus
// 右键菜单 and 右键菜单1. Controls carry their names as object names (app/ui/controls.h) for tests;
// the program reaches them through Widgets().
#include <QMainWindow>
#include <QPointer>
#include <atomic>
#include <thread>

#include "app/settings/settings_file.h"
#include "app/shell/program_state.h"
#include "app/ui/controls.h"
#include "app/ui/pages/pages.h"
#include "app/ui/shell_context.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace nw::ui {

class ContactWindow;

class NameWorkbench : public QMainWindow {
  Q_OBJECT
 public:
  // The state and the context outlive the window.
  NameWorkbench(app::ProgramState& state, ShellContext& context, QWidget* parent = nullptr);
  ~NameWorkbench() override;

  app::ProgramState& State() { return state_; }
  // Makes `surnameGbk` the program's current surname: the one place it is written.
  void UseSurname(std::string surnameGbk) { state_.currentSurname_ = std::move(surnameGbk); }
  ShellContext& Context() { return context_; }
  const app::SettingsFile& Settings() const { return settings_; }

  // The widgets the pages' builders made.
  const WorkbenchWidgets& Widgets() const { return widgets_; }

  QToolBar* Toolbar() const { return toolbar_; }
  QAction* ToolbarAction(int position) const;
  QTabWidget* Pages() const { return pages_; }
  QSystemTrayIcon* Tray() const { return tray_; }
  QMenu* TrayMenu() const { return trayMenu_; }

  // The five birth boxes (组合框年1 … 组合框分1) as they read now.
  BirthTexts BirthEntry() const;

  // Sets the text of 编辑框_姓1 and runs its change handling even when the text is the same,
  // as start-up needs. The birth boxes keep what they show.
  void SetSurnameText(const QString& surname);
  // The birth boxes as the last run left them, or the present moment when it left none usable.
  void RestoreBirthEntry();
  // Shows why an entry was refused in the settings strip (GBK); an empty text hides the note.
  void ShowInputNote(std::string_view message);
  // The note for `message` when there is one; true when there was none (the entry is usable).
  bool Accept(std::string_view message);

  // A press of toolbar button `position` (0-based).
  void OnToolbarButton(int position);
  // Tray double-click and "打开主窗口": visible again, state normal.
  void RestoreFromTray();
  // Tray "退出": asks, and on Yes ends the program.
  void OnTrayExit();
  // The fun-tools roll-up menu: item n selects inner page n.
  void OnFunMenuItem(int position);

  // The one ContactWindow, while open.
  ContactWindow* Contact() const;

 signals:
  // The article tree holds every title.
  void articleTreeFilled();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildToolbar();
  void BuildCentral();
  void BuildMenusAndTray();
  void OnSurnameChanged(const QString& text);
  void OnBirthChanged(app::BirthField field, const QString& text);
  void OnFunPageChanged(int page);
  bool AskToExit();
  void EndProgram();
  // Shrinks and moves the window into the screen's free area when it does not fit there.
  void FitToScreen();
  // A message box with the text (UTF-8) and an OK button.
  void Tell(const char* utf8);
  void StartArticleFill();
  void OpenHomePage();
  bool GenerateEnabled() const;

  app::ProgramState& state_;
  ShellContext& context_;
  app::SettingsFile settings_;
  QToolBar* toolbar_ = nullptr;
  QTabWidget* pages_ = nullptr;
  WorkbenchWidgets widgets_;
  QTreeWidget* articleTree_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  QMenu* trayMenu_ = nullptr;
  QPointer<ContactWindow> contact_;
  std::thread articleWorker_;
  std::atomic<bool> articleFillRunning_{false};
  bool ending_ = false;
};

}  // namespace nw::ui
