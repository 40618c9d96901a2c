#pragma once
// The birth-chart analysis (生辰八字 window): from the birth texts of the settings strip, the
// Gregorian and lunar dates, the four pillars, their eight element attributes, how often each
// element occurs and which are missing, and the naming advice for the year's zodiac animal.
// Pure computation over the calendar service; the window only shows the result.
#include <string>
#include <vector>

#include "calendar/calendar_service.h"

namespace nw::tools {

// The five birth texts as the combo boxes hold them (GBK), for example "2012" "05" "12" "12" "12".
struct BirthTexts {
  std::string year, month, day, hour, minute;
};

// What the window's four controls show.
struct BirthChartView {
  std::string analysis;                  // 编辑框_分析, CR LF lines
  std::string advice;                    // 编辑框_姓: CR LF, then the year animal's advice
  std::vector<std::string> elementRows;  // 列表框_五行: "--------", 【金】n .. 【土】n, "--------"
  std::string missingCaption;            // 标签_五行: "五行缺：" plus " X" per missing element
  bool missingShown = false;             // 标签_五行 visible
  int selectedRow = -1;                  // the row left selected in 列表框_五行, -1 for none
  bool charted = false;                  // false: the date could not be charted (see analysis)
};

// The analysis of the birth moment to the minute (an empty minute is 0; a minute other than 0 is
// shown beside the hour). `rule` places a birth between 23:00 and 24:00.
BirthChartView AnalyseBirthChart(const BirthTexts& birth,
                                 calendar::ZiHourRule rule = calendar::ZiHourRule::kDayMovesAt23);

// ZodiacNamingAdvice: the 60 entries in sixty-cycle order, stored as one text joined by "|";
// each entry's four lines are joined by "<br>".
const std::string& ZodiacNamingAdviceText();
// Entry n (1 = 甲子 .. 60 = 癸亥), lines joined by "<br>"; empty outside 1..60.
std::string ZodiacNamingAdvice(int position);

}  // namespace nw::tools
