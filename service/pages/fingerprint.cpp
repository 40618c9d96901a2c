// /yuce/zwsm.asp: the 32 five-letter fingerprint codes, each with a reading of ours.
#include "service/pages/page_kit.h"
#include "service/pages/pages.h"

namespace nw::service {
using namespace pages;

std::string FingerprintPage(std::string_view body, std::size_t maxBody) {
  auto form = ReadForm(body, maxBody);
  auto code = form ? FieldOf(*form, "zwdm") : std::nullopt;
  std::string key;
  if (code && code->size() == 5) {
    for (char c : *code) key += static_cast<char>(c == 'X' || c == 'O' ? c + ('a' - 'A') : c);
    if (key.find_first_not_of("xo") != std::string::npos) key.clear();
  }
  static const std::string none;
  const std::string& reading = key.empty() ? none : DataText("fingerprint", key);
  std::string page =
      "<form method=\"post\" action=\"/yuce/zwsm.asp\"><input name=\"zwdm\"> "
      "<input type=\"submit\" name=\"Submit1\" value=\"" +
      "立刻测算"_gbk + "\"></form>\r\n<div class=\"jg\">";
  if (!key.empty() && !reading.empty()) {
    page += "指纹代码："_gbk + key + "<br>" + "性格解析：<font color=ff1100>"_gbk + reading + "</font>";
  } else {
    page += "指纹代码是五个字母，每个是 x 或 o。"_gbk;
  }
  page += "</div>";
  return PageFrame("指纹预测"_gbk, page);
}

}  // namespace nw::service
