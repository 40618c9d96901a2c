#pragma once
// The three output commands of NameWorkbench: 按钮导出 saves the pick list 超级编辑框1 as a text
// file (GBK as the box holds it, or UTF-8 when that filter is chosen); 按钮导出1 writes the poetry
// list 超级列表框诗词模式 as a workbook (.xls by our own writer, .xlsx when the name says so);
// 按钮打印 prints the poetry list. A cancelled dialog does nothing; a failed write tells the
// user the path and the reason, and leaves no file.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/sheet.h"

class QPrinter;
class QWidget;

namespace nw::ui {

class NameWorkbench;

struct SaveDialogRequest {
  QString title;
  QStringList filters;   // Qt name filters; the first is selected at first
  QStringList suffixes;  // the default suffix of each filter, without the dot
};

struct SaveDialogChoice {
  QString path;
  int filter = 0;  // index into the request's filters
};

// The dialogs the commands show; the real ones when empty. Tests answer them.
struct ExportDialogs {
  std::function<std::optional<SaveDialogChoice>(QWidget* parent, const SaveDialogRequest&)> save;
  std::function<bool(QWidget* parent, QPrinter& printer)> print;  // true when the user chose to print
};

// A list as the workbook and the printer take it (GBK texts).
struct ListTable {
  std::vector<std::string> titles;
  SheetRows rows;
  std::vector<int> widths;  // the list's column widths, for the printed table
};

// The poetry list 超级列表框诗词模式 of the window.
ListTable PoetryListTable(const NameWorkbench& window);

// The file name with `suffix` added when it has no suffix of its own, as a save dialog's default
// extension works.
QString WithDefaultSuffix(const QString& path, const QString& suffix);

class ExportCommands : public QObject {
  Q_OBJECT
 public:
  ExportCommands(NameWorkbench& window, ExportDialogs dialogs);

  void SavePickList();      // 按钮导出
  void ExportPoetryList();  // 按钮导出1
  void Print();             // 按钮打印

  // The heading of the printed list: surname and today's date.
  QString PrintHeading() const;

 private:
  std::optional<SaveDialogChoice> AskForFile(const SaveDialogRequest& request);
  void TellFailure(const QString& what, const std::string& path, int error, const std::string& detail);

  NameWorkbench& window_;
  ExportDialogs dialogs_;
};

// Creates the commands on the window (owned by it) and connects the three buttons.
ExportCommands* InstallExportCommands(NameWorkbench& window, ExportDialogs dialogs = {});

}  // namespace nw::ui
