#include "platform/spreadsheet/xlsx_writer.h"

#include <xlsxwriter.h>

#include <cerrno>

#include "text/gbk.h"

namespace nw {

std::optional<WriteFailure> WriteXlsxFile(const std::filesystem::path& file, const SheetRows& sheet) {
  if (sheet.size() > LXW_ROW_MAX) return WriteFailure{file, 0, "an .xlsx sheet holds at most 1048576 rows"};
  return ReplaceFileWith(file, [&](const std::filesystem::path& temp) -> std::optional<WriteFailure> {
    errno = 0;
    lxw_workbook* book = workbook_new(temp.c_str());
    if (book == nullptr) return WriteFailure{file, 0, "cannot start the workbook"};
    lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    lxw_error error = LXW_NO_ERROR;
    for (std::size_t r = 0; r < sheet.size() && error == LXW_NO_ERROR; ++r)
      for (std::size_t c = 0; c < sheet[r].size() && error == LXW_NO_ERROR; ++c) {
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c);
        error = sheet[r][c].empty()
                    ? worksheet_write_blank(ws, row, col, text)
                    : worksheet_write_string(ws, row, col, GbkToUtf8(sheet[r][c]).c_str(), text);
      }
    // The workbook is closed (and freed) whatever happened; a cell error comes first.
    const lxw_error closed = workbook_close(book);
    // The library's file errors (a full disk) leave the system's reason in errno.
    const int systemError = errno;
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) return WriteFailure{file, closed != LXW_NO_ERROR ? systemError : 0, lxw_strerror(error)};
    return std::nullopt;
  });
}

}  // namespace nw
