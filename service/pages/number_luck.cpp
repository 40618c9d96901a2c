// /yuce/hmjx.asp: number luck by the common method: the last four digits modulo 80 (0 read as 80)
// and that number's 81-number text.
#include "service/pages/n81_texts.h"
#include "service/pages/page_kit.h"
#include "service/pages/pages.h"

namespace nw::service {
using namespace pages;

std::string NumberLuckPage(std::string_view body, std::size_t maxBody, const NameDatabase* names) {
  auto form = ReadForm(body, maxBody);
  auto word = form ? FieldOf(*form, "word") : std::nullopt;
  // Up to 20 digits (more than a long long holds): only the last four are read as a number.
  const bool digits = word && !word->empty() && word->size() <= 20 &&
                      word->find_first_not_of("0123456789") == std::string::npos;
  std::optional<N81Text> text;
  int luckNumber = 0;
  if (digits) {
    long long lastFour = SmallNumber(word->substr(word->size() > 4 ? word->size() - 4 : 0), 4).value_or(0);
    luckNumber = static_cast<int>(lastFour % 80);
    if (luckNumber == 0) luckNumber = 80;
    if (names) text = names->N81(luckNumber);
  }
  std::string page =
      "<form method=\"post\" action=\"/yuce/hmjx.asp\"><input name=\"word\"> "
      "<input type=\"submit\" name=\"Submit1\" value=\"" +
      "立刻分析"_gbk + "\"></form>\r\n<table class=\"jg\">\r\n";
  if (text) {
    page += "<tr><td>" + "您分析的号码："_gbk + "<span class=\"red\">" + *word + "</span></td></tr>\r\n";
    page += "<tr><td><span class=\"red\">" + "号码吉凶分析："_gbk + "<font color=blue><strong>" + "数理"_gbk +
            std::to_string(luckNumber) + "</strong></font>" + "，"_gbk + text->phrase;
    if (!text->luck.empty()) page += "（"_gbk + text->luck + "）"_gbk;
    page += "。"_gbk + text->foundation + "。"_gbk + "</span></td></tr>\r\n";
    page += "<tr><td><span class=\"red\">" + "主人个性分析："_gbk + "</span>" + text->meaning +
            DataText("number_luck", "note") + "</td></tr>\r\n";
  } else {
    page += "<tr><td>" + "请输入要分析的号码（只含数字）。"_gbk + "</td></tr>\r\n";
  }
  page += "</table>";
  return PageFrame("号码吉凶"_gbk, page);
}

}  // namespace nw::service
