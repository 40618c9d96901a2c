// /yuce/snsn.asp: the conception table (mother's age and lunar month) worded as a page.
#include "service/pages/page_kit.h"
#include "service/pages/pages.h"
#include "text/text.h"

namespace nw::service {
using namespace pages;

namespace {

// True when the table lists `month` among the boy months of `age`; nullopt when it has no row.
std::optional<bool> BoyMonth(long long age, long long month) {
  const std::string& months = DataText("boy_or_girl", std::to_string(age));
  if (months.empty()) return std::nullopt;
  for (const auto& m : SplitText(months, ","))
    if (TruncateToInteger(LeadingNumber(m)) == month) return true;
  return false;
}

}  // namespace

std::string BoyOrGirlPage(std::string_view body, std::size_t maxBody) {
  auto form = ReadForm(body, maxBody);
  auto name = form ? FieldOf(*form, "mqname") : std::nullopt;
  auto age = form ? FieldOf(*form, "nn") : std::nullopt;
  auto month = form ? FieldOf(*form, "yue") : std::nullopt;
  auto cleanName = name ? PlainValue(*name, 10) : std::nullopt;
  auto ageNumber = age ? SmallNumber(*age, 2) : std::nullopt;
  auto monthNumber = month ? SmallNumber(*month, 2) : std::nullopt;
  std::optional<bool> boy;
  if (cleanName && ageNumber && monthNumber && *monthNumber >= 1 && *monthNumber <= 12)
    boy = BoyMonth(*ageNumber, *monthNumber);

  std::string page = "<form method=\"post\" action=\"/yuce/snsn.asp\">" + NW_GBK("母亲姓名：") +
                     "<input name=\"mqname\"> " + NW_GBK("年龄：") + "<input name=\"nn\"> " +
                     NW_GBK("月份：") + "<input name=\"yue\"> <input type=\"submit\" name=\"sub\" value=\"" +
                     NW_GBK("开始推算") + "\"></form>\r\n<div class=\"jg\">";
  if (boy) {
    std::string who = cleanName->empty() ? NW_GBK("网友") : *cleanName;
    page += "<font color=\"#0000FF\">" + NW_GBK("亲爱的") + who + NW_GBK("：您在") +
            std::to_string(*ageNumber) + NW_GBK("岁、农历") + std::to_string(*monthNumber) +
            NW_GBK("月怀孕，按清宫表推算，宝宝是") + "&nbsp;<font color=\"#FF0000\">" +
            (*boy ? NW_GBK("小王子") : NW_GBK("小公主")) + "</font>" + NW_GBK("的机会比较大。") + "<br>" +
            DataText("boy_or_girl", "note") + "</font><br><br>";
  } else {
    page += NW_GBK("请填写18到45岁的年龄和1到12的农历月份。");
  }
  page += "</div>";
  return PageFrame(NW_GBK("生男生女预测"), page);
}

}  // namespace nw::service
