#include "tools/birth_chart.h"

#include <array>

#include "calendar/calendar_service.h"
#include "engine/score_report.h"
#include "text/gbk.h"
#include "text/text.h"

namespace nw::embedded {
std::string_view ZodiacNamingAdviceData();
}  // namespace nw::embedded

namespace nw::tools {

namespace {

std::string G(const char* utf8) { return Utf8ToGbk(utf8); }

const char* const kElements[5] = {"金", "木", "水", "火", "土"};
constexpr const char* kDashRow = "--------";

// Data lines "branch|animal|favourable radicals|unfavourable radicals" (UTF-8), 子 first.
struct BranchAdvice {
  std::string branch, animal, favourable, unfavourable;  // GBK
};

std::vector<BranchAdvice> LoadBranchAdvice() {
  std::vector<BranchAdvice> rows;
  // Converted first, as the text helpers walk GBK characters.
  for (const std::string& line : SplitText(Utf8ToGbk(embedded::ZodiacNamingAdviceData()), "\n")) {
    const std::vector<std::string> parts = SplitText(line, "|");
    if (parts.size() != 4) continue;
    rows.push_back({parts[0], parts[1], parts[2], parts[3]});
  }
  return rows;
}

std::string BuildAdviceText() {
  const std::vector<BranchAdvice> branches = LoadBranchAdvice();
  std::string text;
  for (int n = 1; n <= 60; ++n) {
    const std::string cycle = calendar::CycleName(n);
    const std::string branch = RightBytes(cycle, 2);
    const BranchAdvice* advice = nullptr;
    for (const BranchAdvice& b : branches)
      if (b.branch == branch) advice = &b;
    if (n > 1) text += "|";
    if (!advice) continue;
    text += cycle + G("年，属相(生肖)：") + advice->animal + "<br>" + advice->animal +
            G("年出生的人取名偏旁部首：") + "<br>" + G("宜：") + advice->favourable + G("等部首为吉") +
            "<br>" + G("忌：") + advice->unfavourable + G("等部首");
  }
  return text;
}

int IntegerOf(const std::string& text) { return static_cast<int>(TruncateToInteger(LeadingNumber(text))); }

// The rows when nothing could be counted: the elements without numbers.
void UncountedRows(BirthChartView& view) {
  view.elementRows = {kDashRow};
  for (const char* e : kElements) view.elementRows.push_back(G("【") + G(e) + G("】"));
  view.elementRows.push_back(kDashRow);
  view.missingCaption = G("五行缺：");
}

}  // namespace

const std::string& ZodiacNamingAdviceText() {
  static const std::string text = BuildAdviceText();
  return text;
}

std::string ZodiacNamingAdvice(int position) {
  // Split each time, as the window does when it opens.
  const std::vector<std::string> entries = SplitText(ZodiacNamingAdviceText(), "|");
  if (position < 1 || position > static_cast<int>(entries.size())) return {};
  return entries[static_cast<std::size_t>(position - 1)];
}

BirthChartView AnalyseBirthChart(const BirthTexts& birth) {
  BirthChartView view;
  const std::string crlf = "\r\n";
  view.analysis = crlf + G("公历日期:") + birth.year + G("年") + birth.month + G("月") + birth.day +
                  G("日 ") + birth.hour + G("时") + crlf;

  const DateTime moment{
      IntegerOf(birth.year), IntegerOf(birth.month), IntegerOf(birth.day), IntegerOf(birth.hour), 0, 0};
  std::array<int, 4> positions{};
  calendar::LunarDate lunar;
  if (!IsValidDateTime(moment)) {
    view.analysis += G("这不是一个有效的出生日期和时辰，无法排出八字。") + crlf;
    UncountedRows(view);
    return view;
  }
  if (!calendar::GetPillarPositions(moment, positions) || positions[0] == 0 ||
      !calendar::GetLunarDate(moment, lunar)) {
    // Outside the calendar the pillars would be empty; say why instead of showing nothing.
    view.analysis +=
        G("出生日期不在万年历的范围（1901年2月19日至2048年12月31日）之内，无法排出八字。") + crlf;
    UncountedRows(view);
    return view;
  }
  view.charted = true;
  view.analysis += G("农历日期:") + NumberText(lunar.year) + G("年") + NumberText(lunar.month) + G("月") +
                   NumberText(lunar.day) + G("日 ") + birth.hour + G("时") + crlf + crlf;
  const BirthChart chart = ComputeBirthChart(positions, [](int n) { return calendar::CycleName(n); });
  const std::array<std::string, 4>& pillars = chart.pillars;
  view.analysis +=
      G("八字四柱:") + pillars[0] + " " + pillars[1] + " " + pillars[2] + " " + pillars[3] + crlf;
  view.analysis += G("八字五行:");
  view.analysis += chart.elements;
  for (int j = 1; j <= 60; ++j) {
    if (calendar::CycleName(j) == pillars[0]) {
      view.advice = crlf + ReplaceAll(ZodiacNamingAdvice(j), "<br>", crlf);
      break;
    }
  }

  view.elementRows = {kDashRow};
  for (int i = 0; i < 5; ++i) {
    const int count = chart.counts[static_cast<std::size_t>(i)];
    view.elementRows.push_back(G("【") + G(kElements[i]) + G("】") + NumberText(count));
    if (count == 0) {
      view.missingCaption += " " + G(kElements[i]);
      view.missingShown = true;
      view.selectedRow = i + 1;  // each missing row is selected as it is added; the last one stays
    }
  }
  view.missingCaption = G("五行缺：") + view.missingCaption;
  view.elementRows.push_back(kDashRow);
  return view;
}

}  // namespace nw::tools
