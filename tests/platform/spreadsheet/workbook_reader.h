#pragma once
// Workbooks read back by independent readers (python3-xlrd, python3-openpyxl) through
// read_workbook.py, so the writers are checked against someone else's idea of the format.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/spreadsheet/sheet.h"
#include "tests/support/test_support.h"
#include "text/gbk.h"

namespace nw::test {

struct ReadCell {
  int row = 0, column = 0;
  std::string type, format, value;  // value in UTF-8
  friend bool operator==(const ReadCell&, const ReadCell&) = default;
};

inline std::ostream& operator<<(std::ostream& o, const ReadCell& c) {
  return o << "(" << c.row << "," << c.column << " " << c.type << " [" << c.format << "] '" << c.value
           << "')";
}

struct ReadBook {
  bool ran = false;
  std::string output;  // everything the reader printed, for failure messages
  int sheets = -1;
  std::vector<ReadCell> cells;
  std::vector<std::string> log;  // the reader's complaints
};

inline std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char n = s[++i];
      out.push_back(n == 't' ? '\t' : n == 'n' ? '\n' : n);
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

inline std::string ReaderScript() {
  const char* p = std::getenv("NW_WORKBOOK_READER");
  return p ? p : (SourceDir() / "tests/platform/spreadsheet/read_workbook.py").string();
}

// kind: "xls" or "xlsx". `python` from PythonWith("xlrd") / PythonWith("openpyxl").
inline ReadBook ReadWorkbook(const std::string& python, const std::string& kind,
                             const std::filesystem::path& file) {
  ReadBook book;
  CommandResult r = RunCommand(python + " '" + ReaderScript() + "' " + kind + " '" + file.string() + "'");
  book.output = r.output;
  book.ran = r.status == 0;
  std::istringstream in(r.output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("sheets=", 0) == 0) {
      book.sheets = std::stoi(line.substr(7));
      continue;
    }
    std::vector<std::string> f;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    if (f[0] == "log") {
      book.log.push_back(Unescape(f.size() > 1 ? f[1] : ""));
    } else if (f.size() == 5) {
      book.cells.push_back({std::stoi(f[0]), std::stoi(f[1]), f[2], Unescape(f[3]), Unescape(f[4])});
    }
  }
  return book;
}

// What a reader should find for a sheet: every cell text with the format "@", empty texts blank.
inline std::vector<ReadCell> ExpectedCells(const SheetRows& sheet) {
  std::vector<ReadCell> cells;
  for (std::size_t r = 0; r < sheet.size(); ++r)
    for (std::size_t c = 0; c < sheet[r].size(); ++c)
      cells.push_back({static_cast<int>(r), static_cast<int>(c), sheet[r][c].empty() ? "blank" : "text", "@",
                       GbkToUtf8(sheet[r][c])});
  return cells;
}

}  // namespace nw::test
