// /xuexing/index.asp: the 16 blood-type pairs, each read from the two types' traits and the rule
// for its pair of types.
#include <array>

#include "service/pages/page_kit.h"
#include "service/pages/pages.h"

namespace nw::service {
using namespace pages;

std::string BloodTypePage(std::string_view body, std::size_t maxBody) {
  static constexpr std::array<std::string_view, 4> kTypes = {"A", "B", "O", "AB"};
  auto form = ReadForm(body, maxBody);
  auto mine = form ? FieldOf(*form, "p3") : std::nullopt;
  auto theirs = form ? FieldOf(*form, "p4") : std::nullopt;
  int a = -1, b = -1;
  for (int i = 0; i < 4; ++i) {
    if (mine && *mine == kTypes[i]) a = i;
    if (theirs && *theirs == kTypes[i]) b = i;
  }
  std::string page =
      "<form method=\"post\" action=\"/xuexing/index.asp\"><select name=\"p3\"></select> "
      "<select name=\"p4\"></select> <input type=\"image\" name=\"imageField\"></form>\r\n"
      "<div class=\"jg\">";
  if (a >= 0 && b >= 0) {
    // The pair's texts are kept once per unordered pair, in the order A, B, O, AB.
    std::string key = std::string(kTypes[std::min(a, b)]) + "+" + std::string(kTypes[std::max(a, b)]);
    std::string type = "型"_gbk;
    page += "<font color=#FF6666>" + std::string(kTypes[a]) + type + " 与 "_gbk + std::string(kTypes[b]) +
            type + "</font> <br />";
    page += "<font color=#FF6666><b>" + DataText("blood", "rule." + key) + "："_gbk +
            DataText("blood", "verdict." + key) + "</b></font><br />";
    page += std::string(kTypes[a]) + type + "："_gbk + DataText("blood", "trait." + std::string(kTypes[a]));
    if (b != a)
      page += "<br>" + std::string(kTypes[b]) + type + "："_gbk +
              DataText("blood", "trait." + std::string(kTypes[b]));
    page += "<br>" + DataText("blood", "pair." + key) + "<br>" + DataText("blood", "note");
  } else {
    page += "请选择两个血型：A、B、O 或 AB。"_gbk;
  }
  page += "</div>";
  return PageFrame("血型配对"_gbk, page);
}

}  // namespace nw::service
