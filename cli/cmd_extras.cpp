// namecli nickname <surname> <nickname>   the 自定义测算 row: the seven columns, tab-separated
// namecli chart "<YYYY-MM-DD> <hour>[:<minute>]"   the birth-chart window's texts on one line: the analysis
//                                         lines, the element rows, the missing-element label (when
//                                         shown) and the naming advice, parts split by " | ",
//                                         lines within a part by " / "
#include <string>

#include "cli/command.h"
#include "generation/nicknames.h"
#include "text/text.h"
#include "tools/birth_chart.h"

namespace nw::cli {
namespace {

std::vector<std::string> Words(const std::string& query) {
  std::vector<std::string> words = SplitText(TrimBlanks(query), " ");
  std::erase_if(words, [](const std::string& w) { return w.empty(); });
  return words;
}

Result<std::string> Nickname(const std::string& query) {
  const std::vector<std::string> words = Words(query);
  if (words.size() != 2) return BadQuery("expected: <surname> <nickname>");
  const NicknameRow row = CustomNicknameRow(words[1], words[0]);
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + row[i];
  return out;
}

std::string JoinLines(const std::string& text) {
  std::string out;
  for (const std::string& line : SplitText(text, "\r\n")) {
    if (line.empty()) continue;
    if (!out.empty()) out += " / ";
    out += line;
  }
  return out;
}

bool AllDigits(const std::string& s, std::size_t lo, std::size_t hi) {
  return s.size() >= lo && s.size() <= hi && s.find_first_not_of("0123456789") == std::string::npos;
}

Result<std::string> Chart(const std::string& query) {
  const std::vector<std::string> words = Words(query);
  const std::vector<std::string> date = words.empty() ? std::vector<std::string>{} : SplitText(words[0], "-");
  const std::vector<std::string> clock = words.size() < 2 ? std::vector<std::string>{} : SplitText(words[1], ":");
  if (words.size() != 2 || date.size() != 3 || !AllDigits(date[0], 1, 4) || !AllDigits(date[1], 1, 2) ||
      !AllDigits(date[2], 1, 2) || clock.empty() || clock.size() > 2 || !AllDigits(clock[0], 1, 2) ||
      (clock.size() == 2 && !AllDigits(clock[1], 1, 2)))
    return BadQuery("expected: \"<YYYY-MM-DD> <hour>[:<minute>]\"");
  // The texts go in as typed, as the window takes the combo boxes' texts ("05", "12", "35").
  const std::string minute = clock.size() == 2 ? clock[1] : "0";
  const tools::BirthChartView v = tools::AnalyseBirthChart({date[0], date[1], date[2], clock[0], minute});
  std::string rows;
  for (const std::string& r : v.elementRows) rows += (rows.empty() ? "" : " ") + r;
  return JoinLines(v.analysis) + " | " + rows + " | " + (v.missingShown ? v.missingCaption : std::string()) +
         " | " + JoinLines(v.advice);
}

const bool registered =
    Register(
        {"nickname", "nickname <surname> <nickname>   the custom nickname evaluation row", 64, Nickname}) &&
    Register({"chart", "chart \"<YYYY-MM-DD> <hour>[:<minute>]\"   the birth-chart window's texts", 64, Chart});

}  // namespace
}  // namespace nw::cli
