#include "app/export_ui/export_commands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <cerrno>

#include "app/export_ui/list_printer.h"
#include "app/files/user_files.h"
#include "app/ui/name_workbench.h"
#include "app/ui/pages/pages.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "platform/files/replace_file.h"
#include "platform/spreadsheet/workbook_file.h"
#include "platform/spreadsheet/xls_writer.h"
#include "text/gbk.h"

namespace nw::ui {
namespace {

enum TextFilter { kGbkText = 0, kUtf8Text = 1 };

std::optional<SaveDialogChoice> RealSaveDialog(QWidget* parent, const SaveDialogRequest& request) {
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(request.filters);
  dialog.setDefaultSuffix(request.suffixes.value(0));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(request.suffixes.value(request.filters.indexOf(filter)));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return SaveDialogChoice{
      dialog.selectedFiles().first(),
      static_cast<int>(std::max<qsizetype>(0, request.filters.indexOf(dialog.selectedNameFilter())))};
}

bool RealPrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(U("打印"));
  return dialog.exec() == QDialog::Accepted;
}

// The reason a write failed, in words a parent understands.
QString ReasonText(int error, const std::string& detail) {
  switch (error) {
    case EACCES:
    case EPERM:
      return U("没有写入这个文件夹的权限");
    case EROFS:
      return U("这个位置是只读的");
    case ENOSPC:
    case EDQUOT:
      return U("磁盘空间不足");
    case ENOENT:
    case ENOTDIR:
      return U("文件夹不存在");
    case EISDIR:
      return U("这个名字是一个文件夹");
    case ENAMETOOLONG:
      return U("文件名太长");
    case EFBIG:
      return U("文件超过了系统允许的大小");
    case EIO:
      return U("磁盘读写出错");
    default:
      break;
  }
  if (error != 0) return U("写入时出错（系统错误码 %1）").arg(error);
  // Our own reasons are written in Chinese; a library's English one is not shown as it is.
  const bool english = std::all_of(detail.begin(), detail.end(), [](char c) { return (c & 0x80) == 0; });
  return english ? U("写入时出错") : QString::fromStdString(detail);
}

}  // namespace

ListTable PoetryListTable(const NameWorkbench& window) {
  ListTable table;
  const ReportList* list = window.Widgets().poetry.results;
  if (list == nullptr) return table;
  for (const QString& title : list->Rows()->Titles()) table.titles.push_back(ToGbk(title));
  const int columns = static_cast<int>(table.titles.size());
  table.rows.reserve(list->RowCount());
  for (int r = 0; r < list->RowCount(); ++r) {
    std::vector<std::string>& row = table.rows.emplace_back();
    for (int c = 0; c < columns; ++c) row.push_back(ToGbk(list->Text(r, c)));
  }
  for (int w : list->ColumnWidths()) table.widths.push_back(w);
  return table;
}

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
  if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + "." + suffix;
}

ExportCommands::ExportCommands(NameWorkbench& window, ExportDialogs dialogs)
    : QObject(&window), window_(window), dialogs_(std::move(dialogs)) {
  if (!dialogs_.save) dialogs_.save = RealSaveDialog;
  if (!dialogs_.print) dialogs_.print = RealPrintDialog;
}

std::optional<SaveDialogChoice> ExportCommands::AskForFile(const SaveDialogRequest& request) {
  std::optional<SaveDialogChoice> choice = dialogs_.save(&window_, request);
  if (!choice || choice->path.isEmpty()) return std::nullopt;
  choice->path = WithDefaultSuffix(choice->path, request.suffixes.value(choice->filter));
  return choice;
}

void ExportCommands::TellFailure(const QString& what, const std::string& path, int error,
                                 const std::string& detail) {
  if (!window_.Context().ask) return;
  const QString text = what + U("\n") + QString::fromStdString(path) + U("\n") + ReasonText(error, detail);
  window_.Context().ask({ToGbk(text), ToGbk(U("导出")), app::BoxIcon::kError, app::BoxButtons::kOk});
}

void ExportCommands::SavePickList() {
  // The box's text is taken before the dialog, exactly as it is now.
  const QString text = window_.Widgets().naming.pickList->toPlainText();
  if (text.trimmed().isEmpty()) {
    if (window_.Context().ask)
      window_.Context().ask({ToGbk(U("选名列表是空的，没有可导出的名字")), ToGbk(U("导出")),
                             app::BoxIcon::kInformation, app::BoxButtons::kOk});
    return;
  }
  std::optional<SaveDialogChoice> choice =
      AskForFile({U("另存为"), {U("*.txt"), U("UTF-8 text (*.txt)")}, {U("txt"), U("txt")}});
  if (!choice) return;
  const std::string bytes = choice->filter == kUtf8Text ? text.toStdString() : ToGbk(text);
  const std::filesystem::path path = choice->path.toStdString();
  const std::filesystem::path dataDir = window_.Context().databaseFile.parent_path();
  app::NoteExportStarted(dataDir, path);
  const auto failure = ReplaceFile(path, bytes);
  app::NoteExportEnded(dataDir, path);
  if (failure) TellFailure(U("无法保存文件："), path.string(), failure->error, failure->detail);
}

void ExportCommands::ExportPoetryList() {
  std::optional<SaveDialogChoice> choice = AskForFile(
      {U("另存为"), {U("EXCEL文件 (*.XLS)"), U("EXCEL 2007文件 (*.xlsx)")}, {U("xls"), U("xlsx")}});
  if (!choice) return;
  const ListTable table = PoetryListTable(window_);
  const std::filesystem::path path = choice->path.toStdString();
  if (WorkbookFormatOf(path) == WorkbookFormat::kXls && table.rows.size() + 1 > kXlsMaxRows) {
    TellFailure(U("无法保存文件："), path.string(), 0,
                U("列表有 %1 行，.xls 文件最多存 %2 行；请把文件名改为 .xlsx 再导出。")
                    .arg(table.rows.size())
                    .arg(kXlsMaxRows - 1)
                    .toStdString());
    return;
  }
  const std::filesystem::path dataDir = window_.Context().databaseFile.parent_path();
  app::NoteExportStarted(dataDir, path);
  const auto failure = WriteWorkbookFile(path, TitledListSheet(table.titles, table.rows));
  app::NoteExportEnded(dataDir, path);
  if (failure) TellFailure(U("无法保存文件："), path.string(), failure->error, failure->detail);
}

QString ExportCommands::PrintHeading() const {
  const QString surname = window_.Widgets().strip.surname->text();
  QString date;
  if (window_.Context().now) {
    const DateTime now = window_.Context().now();
    date = U("%1年%2月%3日").arg(now.year).arg(now.month).arg(now.day);
  }
  return U("诗词模式名字列表　姓氏：%1　日期：%2").arg(surname, date);
}

void ExportCommands::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(U("诗词模式名字列表"));
  if (!dialogs_.print(&window_, printer)) return;
  const ListTable table = PoetryListTable(window_);
  PrintedList printed;
  printed.heading = PrintHeading();
  for (const std::string& t : table.titles) printed.titles.push_back(FromGbk(t));
  for (const auto& row : table.rows) {
    QStringList cells;
    for (const std::string& cell : row) cells.push_back(FromGbk(cell));
    printed.rows.push_back(cells);
  }
  for (int w : table.widths) printed.columnWeights.push_back(w);
  if (PrintList(printer, printed) > 0) return;
  if (!window_.Context().ask) return;
  const QString text = printer.outputFileName().isEmpty()
                           ? U("无法开始打印：打印机不可用。")
                           : U("无法打印到文件：\n") + printer.outputFileName();
  window_.Context().ask({ToGbk(text), ToGbk(U("打印")), app::BoxIcon::kError, app::BoxButtons::kOk});
}

ExportCommands* InstallExportCommands(NameWorkbench& window, ExportDialogs dialogs) {
  auto* commands = new ExportCommands(window, std::move(dialogs));
  const WorkbenchWidgets& w = window.Widgets();
  QObject::connect(w.strip.exportButton, &QPushButton::clicked, commands, &ExportCommands::SavePickList);
  QObject::connect(w.poetry.exportList, &QPushButton::clicked, commands, &ExportCommands::ExportPoetryList);
  QObject::connect(w.poetry.print, &QPushButton::clicked, commands, &ExportCommands::Print);
  return commands;
}

}  // namespace nw::ui
