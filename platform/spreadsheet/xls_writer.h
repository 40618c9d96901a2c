#pragma once
// Our .xls writer: one worksheet of text cells in the BIFF8 format, inside a compound file.
// Every cell has the number format "@" (text); texts are kept once in the shared string table.
#include <optional>
#include <string>

#include "platform/spreadsheet/sheet.h"

namespace nw {

// The format's limits: 65,536 rows, 256 columns, 32,767 characters in a cell.
inline constexpr std::size_t kXlsMaxRows = 65536;
inline constexpr std::size_t kXlsMaxColumns = 256;
inline constexpr std::size_t kXlsMaxCellChars = 32767;

// Why the sheet does not fit the format (English), or nullopt when it does.
std::optional<std::string> XlsLimitProblem(const SheetRows& sheet);

// The whole .xls file. The sheet must fit the format (see XlsLimitProblem).
std::string XlsWorkbook(const SheetRows& sheet);

}  // namespace nw
