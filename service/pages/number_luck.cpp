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
  std::optional<long long> digits = word ? SmallNumber(*word, 20) : std::nullopt;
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
      NW_GBK("立刻分析") + "\"></form>\r\n<table class=\"jg\">\r\n";
  if (text) {
    page += "<tr><td>" + NW_GBK("您分析的号码：") + "<span class=\"red\">" + *word + "</span></td></tr>\r\n";
    page += "<tr><td><span class=\"red\">" + NW_GBK("号码吉凶分析：") + "<font color=blue><strong>" +
            NW_GBK("数理") + std::to_string(luckNumber) + "</strong></font>" + NW_GBK("，") + text->phrase;
    if (!text->luck.empty()) page += NW_GBK("（") + text->luck + NW_GBK("）");
    page += NW_GBK("。") + text->foundation + NW_GBK("。") + "</span></td></tr>\r\n";
    page += "<tr><td><span class=\"red\">" + NW_GBK("主人个性分析：") + "</span>" + text->meaning +
            DataText("number_luck", "note") + "</td></tr>\r\n";
  } else {
    page += "<tr><td>" + NW_GBK("请输入要分析的号码（只含数字）。") + "</td></tr>\r\n";
  }
  page += "</table>";
  return PageFrame(NW_GBK("号码吉凶"), page);
}

}  // namespace nw::service
