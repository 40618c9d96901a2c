// /starpd/index.asp: the 144 sign pairs, read by the traditional rules: each sign's element and
// quality, and the aspect the two signs make (their distance on the circle of twelve).
#include <array>
#include <cstdlib>

#include "service/pages/page_kit.h"
#include "service/pages/pages.h"

namespace nw::service {
using namespace pages;
namespace {

constexpr std::array<const char*, 12> kSigns = {"白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座",
                                                "天秤座", "天蝎座", "射手座", "摩羯座", "水瓶座", "双鱼座"};
// Fire, earth, air and water in turn; cardinal, fixed and mutable in turn.
constexpr std::array<const char*, 4> kElements = {"火", "土", "风", "水"};
constexpr std::array<const char*, 3> kQualities = {"基本", "固定", "变动"};

int SignOf(const std::optional<std::string>& gbk) {
  if (!gbk) return -1;
  for (int i = 0; i < 12; ++i)
    if (*gbk == Utf8ToGbk(kSigns[i])) return i;
  return -1;
}

std::string SignLine(int s) {
  return Utf8ToGbk(kSigns[s]) + "："_gbk + Utf8ToGbk(kElements[s % 4]) + "象星座，"_gbk +
         Utf8ToGbk(kQualities[s % 3]) + "宫。"_gbk + DataText("constellation", Utf8ToGbk(kSigns[s]));
}

}  // namespace

std::string ConstellationPage(std::string_view body, std::size_t maxBody) {
  auto form = ReadForm(body, maxBody);
  int a = form ? SignOf(FieldOf(*form, "p1")) : -1;
  int b = form ? SignOf(FieldOf(*form, "p2")) : -1;
  std::string page =
      "<form method=\"post\" action=\"/starpd/index.asp\"><select name=\"p1\"></select> "
      "<select name=\"p2\"></select> <input type=\"image\" name=\"imgbtngo\"></form>\r\n";
  if (a >= 0 && b >= 0) {
    int d = std::abs(a - b);
    d = std::min(d, 12 - d);  // 0 same sign ... 6 opposite signs
    std::string aspect = "aspect." + std::to_string(d);
    int e1 = std::min(a % 4, b % 4), e2 = std::max(a % 4, b % 4);
    std::string elements = "elements." + Utf8ToGbk(kElements[e1]) + "+" + Utf8ToGbk(kElements[e2]);
    page += "<div class=\"jg\">" + "星座配对结果："_gbk + Utf8ToGbk(kSigns[a]) + " 与 "_gbk +
            Utf8ToGbk(kSigns[b]) + "，"_gbk + DataText("constellation", aspect + ".name") + "，"_gbk +
            DataText("constellation", aspect + ".verdict") + "</div>\r\n";
    page += "<div class=\"sm\"><span class=\"back\"><a href=\"/starpd/index.asp\">" + "返回首页"_gbk +
            "</a></span>" + SignLine(a) + (b != a ? "<br>" + SignLine(b) : std::string()) + "</div>\r\n";
    page += "<div style=\"border-top:dashed 1px #fff;\">" + DataText("constellation", aspect + ".name") +
            "："_gbk + DataText("constellation", aspect + ".text") + "<br>" +
            DataText("constellation", elements) + "<br>" + DataText("constellation", "note") + "</div>";
  } else {
    page += "<div class=\"jg\">" + "请选择两个星座。"_gbk + "</div>";
  }
  return PageFrame("星座配对"_gbk, page);
}

}  // namespace nw::service
