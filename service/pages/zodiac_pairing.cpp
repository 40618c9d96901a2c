// /shengxiaopeidui.asp: the 144 zodiac pairs, read by the traditional branch relations: 六合, 三合,
// 六冲, 六害 and 相刑 (自刑 for one animal with itself).
#include <array>
#include <cstdlib>
#include <vector>

#include "service/pages/page_kit.h"
#include "service/pages/pages.h"

namespace nw::service {
using namespace pages;
namespace {

// In branch order: 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥.
constexpr std::array<const char*, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                  "马", "羊", "猴", "鸡", "狗", "猪"};

int AnimalOf(const std::optional<std::string>& gbk) {
  if (!gbk) return -1;
  for (int i = 0; i < 12; ++i)
    if (*gbk == Utf8ToGbk(kAnimals[i])) return i;
  return -1;
}

bool Among(int a, int b, std::initializer_list<int> group) {
  bool ha = false, hb = false;
  for (int g : group) {
    ha = ha || g == a;
    hb = hb || g == b;
  }
  return ha && hb;
}

// The rules that hold for the pair, as keys of the data file, strongest first.
std::vector<std::string> Relations(int a, int b) {
  std::vector<std::string> r;
  if (a == b) {
    r.push_back(Among(a, a, {4, 6, 9, 11}) ? "自刑" : "同属相");
    return r;
  }
  if ((a + b) % 12 == 1) r.push_back("六合");
  if (a % 4 == b % 4) r.push_back("三合");
  if (std::abs(a - b) == 6) r.push_back("六冲");
  if ((a + b) % 12 == 7) r.push_back("六害");
  if (Among(a, b, {0, 3})) r.push_back("无礼之刑");
  if (Among(a, b, {2, 5, 8})) r.push_back("无恩之刑");
  if (Among(a, b, {1, 10, 7})) r.push_back("恃势之刑");
  if (r.empty()) r.push_back("平");
  return r;
}

}  // namespace

std::string ZodiacPairingPage(std::string_view body, std::size_t maxBody) {
  auto form = ReadForm(body, maxBody);
  int a = form ? AnimalOf(FieldOf(*form, "p5")) : -1;
  int b = form ? AnimalOf(FieldOf(*form, "p6")) : -1;
  std::string page =
      "<form method=\"post\" action=\"/shengxiaopeidui.asp\"><select name=\"p5\"></select> "
      "<select name=\"p6\"></select> <input type=\"submit\" name=\"Submit\" value=\"" +
      "快速配对"_gbk + "\"></form>\r\n<table class=\"jg\">\r\n";
  if (a >= 0 && b >= 0) {
    std::vector<std::string> rules = Relations(a, b);
    std::string names;
    for (const auto& r : rules) names += (names.empty() ? "" : "、"_gbk) + Utf8ToGbk(r);
    page += "<tr><td class=\"t\"><font color=#FF0000>" + "属"_gbk + Utf8ToGbk(kAnimals[a]) + "&nbsp;" +
            "与"_gbk + "&nbsp;" + "属"_gbk + Utf8ToGbk(kAnimals[b]) + "："_gbk + names +
            "</font></td></tr>\r\n";
    auto item = [&page](const std::string& text) {
      page += "<tr><td valign=\"middle\">" + text + "</td></tr>\r\n";
    };
    item("属"_gbk + Utf8ToGbk(kAnimals[a]) + "："_gbk + DataText("zodiac", Utf8ToGbk(kAnimals[a])));
    if (b != a)
      item("属"_gbk + Utf8ToGbk(kAnimals[b]) + "："_gbk + DataText("zodiac", Utf8ToGbk(kAnimals[b])));
    for (const auto& r : rules) item("【"_gbk + Utf8ToGbk(r) + "】"_gbk + DataText("zodiac", Utf8ToGbk(r)));
    item(DataText("zodiac", "note"));
  } else {
    page += "<tr><td>" + "请选择两个生肖。"_gbk + "</td></tr>\r\n";
  }
  page += "</table>";
  return PageFrame("生肖配对"_gbk, page);
}

}  // namespace nw::service
