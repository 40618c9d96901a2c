#include "platform/spreadsheet/sheet.h"

namespace nw {

SheetRows TitledListSheet(const std::vector<std::string>& titles, const SheetRows& rows) {
  SheetRows sheet;
  if (rows.empty()) return sheet;
  sheet.reserve(rows.size() + 1);
  sheet.push_back(titles);
  sheet.insert(sheet.end(), rows.begin(), rows.end());
  return sheet;
}

}  // namespace nw
