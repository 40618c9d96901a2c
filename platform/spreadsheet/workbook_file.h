#pragma once
// Saving a sheet as a workbook file, in the format its name asks for.
#include <filesystem>
#include <optional>

#include "platform/files/replace_file.h"
#include "platform/spreadsheet/sheet.h"

namespace nw {

enum class WorkbookFormat { kXls, kXlsx };

// .xlsx (any letter case) for the modern format; every other name gets .xls.
WorkbookFormat WorkbookFormatOf(const std::filesystem::path& file);

// Writes the sheet; the target is replaced only by a complete file. nullopt on success.
std::optional<WriteFailure> WriteWorkbookFile(const std::filesystem::path& file, const SheetRows& sheet);

}  // namespace nw
