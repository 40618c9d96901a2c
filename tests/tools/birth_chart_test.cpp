// The birth-chart analysis: pillars, element text and counts, the missing-element label, the
// naming advice, and births the calendar cannot chart.
#include "tools/birth_chart.h"

#include <gtest/gtest.h>

#include "calendar/calendar_service.h"
#include "tests/support/test_support.h"
#include "text/text.h"

namespace nw::tools {
namespace {

using test::gbk;

std::vector<std::string> Lines(const std::string& text) { return SplitText(text, "\r\n"); }

TEST(ZodiacNamingAdvice, SixtyEntriesTheFirstAsStored) {
  EXPECT_EQ(SplitText(ZodiacNamingAdviceText(), "|").size(), 60u);
  EXPECT_EQ(ZodiacNamingAdvice(1),
            gbk("甲子年，属相(生肖)：鼠<br>鼠年出生的人取名偏旁部首：<br>"
                "宜：宀、米、豆、鱼、艹、金、玉、人、木、月、田、"
                "钅等部首为吉<br>忌：山、刀、力、弓、土、穴、心、石、皮、氵、马、酉、才、火、车等部首"));
  // Lines 2 to 4 follow the branch: 丙子 (13) reads as 甲子 after its first line.
  const auto tail = [](int n) { return ZodiacNamingAdvice(n).substr(ZodiacNamingAdvice(n).find("<br>")); };
  EXPECT_EQ(tail(13), tail(1));
  EXPECT_EQ(ZodiacNamingAdvice(60).rfind(gbk("癸亥年，属相(生肖)：猪<br>猪年出生"), 0), 0u);
  EXPECT_EQ(ZodiacNamingAdvice(0), "");
  EXPECT_EQ(ZodiacNamingAdvice(61), "");
}

TEST(BirthChart, LayoutDefaultsNoElementMissing) {
  const BirthChartView v = AnalyseBirthChart({"2012", "05", "12", "12", "12"});
  ASSERT_TRUE(v.charted);
  EXPECT_EQ(Lines(v.analysis),
            (std::vector<std::string>{
                "", gbk("公历日期:2012年05月12日 12时12分"), gbk("农历日期:2012年4月22日 12时12分"), "",
                gbk("八字四柱:壬辰 乙巳 癸酉 戊午"), gbk("八字五行:水,土,木,火,水,金,土,火,")}));
  EXPECT_EQ(v.elementRows,
            (std::vector<std::string>{"--------", gbk("【金】1"), gbk("【木】1"), gbk("【水】2"),
                                      gbk("【火】2"), gbk("【土】2"), "--------"}));
  EXPECT_FALSE(v.missingShown);
  EXPECT_EQ(v.selectedRow, -1);
  EXPECT_EQ(v.missingCaption, gbk("五行缺："));
  // The year pillar 壬辰 (position 29) gives the dragon's advice.
  EXPECT_EQ(v.advice, "\r\n" + ReplaceAll(ZodiacNamingAdvice(29), "<br>", "\r\n"));
  EXPECT_EQ(Lines(v.advice)[1], gbk("壬辰年，属相(生肖)：龙"));
}

TEST(BirthChart, HourTwentyThreeMovesTheDayPillar) {
  const BirthChartView v = AnalyseBirthChart({"2012", "05", "12", "23", "00"});
  EXPECT_EQ(Lines(v.analysis)[4], gbk("八字四柱:壬辰 乙巳 甲戌 甲子"));
  EXPECT_EQ(Lines(v.analysis)[2], gbk("农历日期:2012年4月22日 23时"));  // the lunar date keeps the day
  // Under the midnight rule the day keeps its own pillar (癸酉, as at 22:00); the hour stays 甲子.
  const BirthChartView late =
      AnalyseBirthChart({"2012", "05", "12", "23", "00"}, calendar::ZiHourRule::kDayMovesAtMidnight);
  EXPECT_EQ(Lines(late.analysis)[4], gbk("八字四柱:壬辰 乙巳 癸酉 甲子"));
  const BirthChartView evening = AnalyseBirthChart({"2012", "05", "12", "22", "00"});
  EXPECT_EQ(Lines(evening.analysis)[4].substr(0, 23), gbk("八字四柱:壬辰 乙巳 癸酉"));
}

TEST(BirthChart, BeforeSpringBeginsTheYearBefore) {
  const BirthChartView v = AnalyseBirthChart({"2012", "01", "30", "08", "00"});
  EXPECT_EQ(Lines(v.analysis)[4].substr(0, 13), gbk("八字四柱:辛卯"));
  EXPECT_EQ(Lines(v.advice)[1], gbk("辛卯年，属相(生肖)：兔"));
  EXPECT_EQ(Lines(v.advice)[2], gbk("兔年出生的人取名偏旁部首："));
}

TEST(BirthChart, TwoMissingElementsTheSecondStaysSelected) {
  // 壬辰 癸卯 乙亥 己卯: water, earth and wood only.
  const BirthChartView v = AnalyseBirthChart({"2012", "03", "15", "05", "00"});
  ASSERT_TRUE(v.charted);
  EXPECT_EQ(Lines(v.analysis)[4], gbk("八字四柱:壬辰 癸卯 乙亥 己卯"));
  EXPECT_EQ(v.missingCaption, gbk("五行缺： 金 火"));
  EXPECT_TRUE(v.missingShown);
  EXPECT_EQ(v.selectedRow, 4);  // 【火】, added after 【金】
  int total = 0;
  for (std::size_t r = 1; r <= 5; ++r) total += static_cast<int>(LeadingNumber(v.elementRows[r].substr(6)));
  EXPECT_EQ(total, 8);
}

TEST(BirthChart, TheMinuteDecidesAroundATerm) {
  // 立春 2024 fell at 16:27 Beijing time: the year and month pillars change within the hour.
  const BirthChartView before = AnalyseBirthChart({"2024", "02", "04", "16", "20"});
  const BirthChartView after = AnalyseBirthChart({"2024", "02", "04", "16", "35"});
  EXPECT_EQ(Lines(before.analysis)[4].substr(0, gbk("八字四柱:癸卯 乙丑").size()), gbk("八字四柱:癸卯 乙丑"));
  EXPECT_EQ(Lines(after.analysis)[4].substr(0, gbk("八字四柱:甲辰 丙寅").size()), gbk("八字四柱:甲辰 丙寅"));
  EXPECT_EQ(Lines(after.analysis)[1], gbk("公历日期:2024年02月04日 16时35分"));
  // Minute 0 (or none) shows the hour alone, as before.
  EXPECT_EQ(Lines(AnalyseBirthChart({"2024", "02", "04", "16", "00"}).analysis)[1],
            gbk("公历日期:2024年02月04日 16时"));
  EXPECT_EQ(AnalyseBirthChart({"2024", "02", "04", "16", ""}).analysis,
            AnalyseBirthChart({"2024", "02", "04", "16", "00"}).analysis);
}

TEST(BirthChart, OutsideTheCalendarSaysSo) {
  for (const BirthTexts& birth :
       {BirthTexts{"1900", "06", "01", "12", "00"}, BirthTexts{"1901", "02", "18", "12", "0"},
        BirthTexts{"2049", "03", "01", "12", "00"}}) {
    const BirthChartView v = AnalyseBirthChart(birth);
    SCOPED_TRACE(birth.year);
    EXPECT_FALSE(v.charted);
    const std::vector<std::string> lines = Lines(v.analysis);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find(gbk("不在万年历的范围")), std::string::npos);
    EXPECT_EQ(v.elementRows.size(), 7u);
    EXPECT_FALSE(v.missingShown);
    EXPECT_EQ(v.selectedRow, -1);
    EXPECT_EQ(v.advice, "");
  }
  const BirthChartView bad = AnalyseBirthChart({"2012", "02", "30", "12", "00"});
  EXPECT_FALSE(bad.charted);
  EXPECT_NE(bad.analysis.find(gbk("不是一个有效的")), std::string::npos);
}

}  // namespace
}  // namespace nw::tools
