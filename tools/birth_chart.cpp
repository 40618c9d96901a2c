#include "tools/birth_chart.h"

#include <array>

#include "calendar/calendar_service.h"
#include "engine/score_report.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::embedded {
std::string_view ZodiacNamingAdviceData();
}  // namespace nw::embedded

namespace nw::tools {

namespace {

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
    text += cycle + "年，属相(生肖)："_gbk + advice->animal + "<br>" + advice->animal +
            "年出生的人取名偏旁部首："_gbk + "<br>" + "宜："_gbk + advice->favourable + "等部首为吉"_gbk +
            "<br>" + "忌："_gbk + advice->unfavourable + "等部首"_gbk;
  }
  return text;
}

int IntegerOf(const std::string& text) { return static_cast<int>(TruncateToInteger(LeadingNumber(text))); }

// The rows when nothing could be counted: the elements without numbers.
void UncountedRows(BirthChartView& view) {
  view.elementRows = {kDashRow};
  for (const char* e : kElements) view.elementRows.push_back("【"_gbk + Utf8ToGbk(e) + "】"_gbk);
  view.elementRows.push_back(kDashRow);
  view.missingCaption = "五行缺："_gbk;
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

BirthChartView AnalyseBirthChart(const BirthTexts& birth, calendar::ZiHourRule rule) {
  BirthChartView view;
  const std::string crlf = "\r\n";
  // The birth minute counts: 立春 and the other month-starting terms fall within an hour.
  const int minute = birth.minute.empty() ? 0 : IntegerOf(birth.minute);
  const std::string clock = birth.hour + "时"_gbk + (minute ? birth.minute + "分"_gbk : std::string());
  view.analysis = crlf + "公历日期:"_gbk + birth.year + "年"_gbk + birth.month + "月"_gbk + birth.day + "日 "_gbk +
                  clock + crlf;

  const DateTime moment{IntegerOf(birth.year), IntegerOf(birth.month), IntegerOf(birth.day),
                        IntegerOf(birth.hour), minute, 0};
  if (!IsValidDateTime(moment)) {
    view.analysis += "这不是一个有效的出生日期和时辰，无法排出八字。"_gbk + crlf;
    UncountedRows(view);
    return view;
  }
  const auto positionsFound = calendar::GetPillarPositions(moment, rule);
  const auto lunarDate = calendar::GetLunarDate(moment);
  if (!positionsFound || (*positionsFound)[0] == 0 || !lunarDate) {
    // Outside the calendar the pillars would be empty; say why instead of showing nothing.
    view.analysis +=
        "出生日期不在万年历的范围（1901年2月19日至2048年12月31日）之内，无法排出八字。"_gbk + crlf;
    UncountedRows(view);
    return view;
  }
  view.charted = true;
  const calendar::LunarDate& lunar = *lunarDate;
  const PillarPositions& positions = *positionsFound;
  view.analysis += "农历日期:"_gbk + NumberText(lunar.year) + "年"_gbk + NumberText(lunar.month) + "月"_gbk +
                   NumberText(lunar.day) + "日 "_gbk + clock + crlf + crlf;
  const BirthChart chart = ComputeBirthChart(positions, [](int n) { return calendar::CycleName(n); });
  const std::array<std::string, 4>& pillars = chart.pillars;
  view.analysis +=
      "八字四柱:"_gbk + pillars[0] + " " + pillars[1] + " " + pillars[2] + " " + pillars[3] + crlf;
  view.analysis += "八字五行:"_gbk;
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
    view.elementRows.push_back("【"_gbk + Utf8ToGbk(kElements[i]) + "】"_gbk + NumberText(count));
    if (count == 0) {
      view.missingCaption += " " + Utf8ToGbk(kElements[i]);
      view.missingShown = true;
      view.selectedRow = i + 1;  // each missing row is selected as it is added; the last one stays
    }
  }
  view.missingCaption = "五行缺："_gbk + view.missingCaption;
  view.elementRows.push_back(kDashRow);
  return view;
}

}  // namespace nw::tools
