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

  std::string page = "<form method=\"post\" action=\"/yuce/snsn.asp\">" + "母亲姓名："_gbk +
                     "<input name=\"mqname\"> " + "年龄："_gbk + "<input name=\"nn\"> " + "月份："_gbk +
                     "<input name=\"yue\"> <input type=\"submit\" name=\"sub\" value=\"" + "开始推算"_gbk +
                     "\"></form>\r\n<div class=\"jg\">";
  if (boy) {
    std::string who = cleanName->empty() ? "网友"_gbk : *cleanName;
    page += "<font color=\"#0000FF\">" + "亲爱的"_gbk + who + "：您在"_gbk + std::to_string(*ageNumber) +
            "岁、农历"_gbk + std::to_string(*monthNumber) + "月怀孕，按清宫表推算，宝宝是"_gbk +
            "&nbsp;<font color=\"#FF0000\">" + (*boy ? "小王子"_gbk : "小公主"_gbk) + "</font>" +
            "的机会比较大。"_gbk + "<br>" + DataText("boy_or_girl", "note") + "</font><br><br>";
  } else {
    page += "请填写18到45岁的年龄和1到12的农历月份。"_gbk;
  }
  page += "</div>";
  return PageFrame("生男生女预测"_gbk, page);
}

}  // namespace nw::service
