#include "platform/spreadsheet/workbook_file.h"

#include <algorithm>
#include <cctype>

#include "platform/spreadsheet/xls_writer.h"
#include "platform/spreadsheet/xlsx_writer.h"

namespace nw {

WorkbookFormat WorkbookFormatOf(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".xlsx" ? WorkbookFormat::kXlsx : WorkbookFormat::kXls;
}

std::optional<WriteFailure> WriteWorkbookFile(const std::filesystem::path& file, const SheetRows& sheet) {
  if (WorkbookFormatOf(file) == WorkbookFormat::kXlsx) return WriteXlsxFile(file, sheet);
  if (std::optional<std::string> problem = XlsLimitProblem(sheet)) return WriteFailure{file, 0, *problem};
  return ReplaceFile(file, XlsWorkbook(sheet));
}

}  // namespace nw
