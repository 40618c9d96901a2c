#include "generation/english_names.h"

#include "text/gbk.h"
#include "text/text.h"

namespace nw {
namespace embedded {
std::string_view EnglishNamesBoysData();
std::string_view EnglishNamesGirlsData();
}  // namespace embedded

namespace {

// Data lines are "name|transliteration|origin|meaning" (UTF-8); the list runs the parts together.
std::string BuildList(std::string_view data, bool endsWithBreak) {
  std::string list;
  // Converted first: the text helpers walk GBK characters.
  for (const std::string& line : SplitText(Utf8ToGbk(data), "\n")) {
    if (line.empty()) continue;
    if (!list.empty()) list += "\r\n";
    list += ReplaceAll(line, "|", "");
  }
  if (endsWithBreak) list += "\r\n";
  return list;
}

}  // namespace

const std::string& EnglishNameList(Sex sex) {
  static const std::string boys = BuildList(embedded::EnglishNamesBoysData(), true);
  static const std::string girls = BuildList(embedded::EnglishNamesGirlsData(), false);
  return sex == Sex::kBoy ? boys : girls;
}

std::vector<EnglishNameRow> EnglishNameRows(Sex sex) {
  const std::string_view data = sex == Sex::kBoy ? embedded::EnglishNamesBoysData() : embedded::EnglishNamesGirlsData();
  std::vector<EnglishNameRow> rows;
  for (const std::string& line : SplitText(Utf8ToGbk(data), "\n")) {
    const std::vector<std::string> parts = SplitText(line, "|");
    if (line.empty() || parts.empty()) continue;
    EnglishNameRow row;
    for (std::size_t i = 0; i < row.size() && i < parts.size(); ++i) row[i] = TrimBlanks(parts[i]);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> EnglishNameEntries(Sex sex) { return SplitText(EnglishNameList(sex), "\r\n"); }

}  // namespace nw
