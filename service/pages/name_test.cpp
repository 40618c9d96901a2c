// /name2.php: the name analysis of our engine, so the score the program puts in its place is the
// same score.
#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/score.h"
#include "service/pages/n81_texts.h"
#include "service/pages/page_kit.h"
#include "service/pages/pages.h"
#include "text/text.h"

namespace nw::service {
using namespace pages;
namespace {

constexpr std::string_view kFullSpace = "\xA3\xA0";

std::string GridLine(const NameDatabase& names, const char* gridUtf8, int number) {
  const Luck luck = LuckOfNumber(number);
  std::string line = "<li>" + Utf8ToGbk(gridUtf8) + " " + GridNumberText(number);
  if (luck != Luck::kNone) line += "（"_gbk + LuckText(luck) + "）"_gbk;
  line += "："_gbk;
  if (const auto& row = names.N81(WithinEightyOne(number == kNoGrid ? 0 : number))) {
    line += "<font color=green><b>" + row->phrase + "</b></font>" + "；基业："_gbk + row->foundation +
            "。"_gbk + row->meaning;
  }
  return line + "<br>";
}

// The analysis between the markers the program cuts by, on one line.
std::string Analysis(const NameDatabase& names, const std::string& surname, const std::string& given) {
  const std::string full = surname + given;
  const FiveGrids g = ComputeFiveGrids(full);
  std::string a = "<br><font color=#CC3300><b>";
  a.append(kFullSpace).append(kFullSpace);
  a += full + "的姓名分析"_gbk + "</b></font><br>";
  a += "<ul>" + GridLine(names, "天格", g.tian) + GridLine(names, "人格", g.ren) +
       GridLine(names, "地格", g.di) + GridLine(names, "外格", g.wai) + GridLine(names, "总格", g.zong);
  a += "</ul><font color=green><b>" + std::string(kFullSpace) + "三才配置"_gbk + "</b></font><br><ul>";
  const ThreeTalents t = ThreeTalentsOf(g);
  const ThreeTalentsRecord rec = names.Talents().LookUp(t.tian, t.ren, t.di);
  a += "<li>" + ElementText(t.tian) + ElementText(t.ren) + ElementText(t.di);
  if (!rec.label.empty()) a += "："_gbk + rec.label + rec.luck;
  a += "<br>";
  for (const auto& line : SplitText(rec.explanation, "\r\n"))
    if (!line.empty()) a += "<li>" + line + "<br>";
  a += "</ul><font color=green><b>" + std::string(kFullSpace) + "总评"_gbk + "</b></font><br><ul>";
  a += "<li>" + "总评数理得分："_gbk + std::to_string(ScoreName(full, names.Talents())) + "分 "_gbk + "<br>";
  a += "<li>" + "更多信息："_gbk + DataText("name_test", "note");
  a += "<br><br></ul>" + std::string(16, ' ') + "</span><center><span class=\"foot\">" +
       DataText("name_test", "foot") + "</span></center>";
  return a;
}

}  // namespace

std::string NameTestPage(std::string_view body, std::size_t maxBody, const NameDatabase* names) {
  std::string result;
  auto form = ReadForm(body, maxBody);
  auto surname = form ? FieldOf(*form, "xing") : std::nullopt;
  auto given = form ? FieldOf(*form, "ming") : std::nullopt;
  auto sc = surname ? GbkCharacters(*surname) : std::nullopt;
  auto gc = given ? GbkCharacters(*given) : std::nullopt;
  bool good = sc && gc && !sc->empty() && sc->size() <= 2 && !gc->empty() && gc->size() <= 2 &&
              sc->size() + gc->size() <= 4 && names && names->IsOpen();
  if (good) {
    for (const auto& c : *sc) good = good && KangxiStrokes(c) > 0;
    for (const auto& c : *gc) good = good && KangxiStrokes(c) > 0;
  }
  std::string page = "<form method=\"post\" action=\"/name2.php\">" + "姓："_gbk + "<input name=\"xing\"> " +
                     "名："_gbk + "<input name=\"ming\"> " +
                     "<input type=\"submit\" name=\"Input\" value=\"" + "开始测试"_gbk + "\"></form>\r\n";
  page += "<span class=\"result\">";
  if (good)
    page += Analysis(*names, *surname, *given);
  else
    page += "请输入姓（一到两个汉字）和名（一到两个汉字）。"_gbk + "</span>";
  return PageFrame("姓名测试"_gbk, page);
}

}  // namespace nw::service
