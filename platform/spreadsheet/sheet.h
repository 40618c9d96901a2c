#pragma once
// A worksheet of text cells, as the spreadsheet writers take it.
#include <string>
#include <vector>

namespace nw {

// rows[r][c] is the cell at row r, column c (0-based), GBK. Rows may differ in length; an empty
// text is a cell with the text format and no value.
using SheetRows = std::vector<std::vector<std::string>>;

// A titled list laid out as a sheet: the titles in the first row, list row k in row k + 1. An
// empty list gives no cells at all, not even the titles.
SheetRows TitledListSheet(const std::vector<std::string>& titles, const SheetRows& rows);

}  // namespace nw
