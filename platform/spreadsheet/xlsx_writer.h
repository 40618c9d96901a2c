#pragma once
// .xlsx files of text cells, written by libxlsxwriter.
#include <filesystem>
#include <optional>

#include "platform/files/replace_file.h"
#include "platform/spreadsheet/sheet.h"

namespace nw {

// Writes the sheet as `file` (one worksheet, every cell with the number format "@"), replacing
// the file only when complete. nullopt on success.
std::optional<WriteFailure> WriteXlsxFile(const std::filesystem::path& file, const SheetRows& sheet);

}  // namespace nw
