#include "app/naming/report_sources.h"

#include <gtest/gtest.h>

#include "engine/grids.h"
#include "generation/best/favourable.h"
#include "tests/app/naming/database_fixture.h"
#include "tests/support/test_support.h"

namespace nw::app {
namespace {

using test::gbk;
using test::utf8;

std::vector<StyledLine> Report(const BirthTexts& birth, const ScoreReportSources& sources) {
  return ScoreReportLines(*MakeReportRequest(gbk("王浩"), 95, birth), sources);
}

TEST(ReportSourcesTest, BirthChartOfTheWorkedExampleFromTheCalendar) {
  ScoreReportSources sources;
  UseCalendar(sources);
  const auto lines = Report({"2012", "05", "12", "12", "12"}, sources);
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(utf8(lines[3].text), "公历： 2012年05月12日12时  农历： 2012年04月22日");
  EXPECT_EQ(utf8(lines[4].text), "属相： 龙");
  EXPECT_EQ(utf8(lines[5].text), "四柱： 壬辰年，乙巳月，癸酉日，戊午时");
  EXPECT_EQ(utf8(lines[6].text), "八字： 壬辰，乙巳，癸酉，戊午");
  EXPECT_EQ(utf8(lines[7].text), "五行： 水,土,木,火,水,金,土,火,");
  EXPECT_EQ(utf8(lines[8].text),
            "五行个数： 金：1个  木：1个  水：2个  火：2个  土：2个            五行缺：");
  EXPECT_EQ(utf8(lines[9].text), "纳音： 长流水  佛灯火  剑锋金  天上火");
  // 身弱 (癸 water has 20 of 90): the method's 喜用神, although no element is missing.
  EXPECT_EQ(utf8(lines.back().text), "此八字喜用神为:金  水  （身弱，喜印、比劫）");
}

// One 喜用神 for one chart: the report's line is the one 精选名字 and namecli give.
TEST(ReportSourcesTest, TheReportsFavourableElementsAreTheMethods) {
  ScoreReportSources sources;
  UseCalendar(sources);
  const auto lines = Report({"2024", "03", "15", "10", "30"}, sources);
  const auto pillars = sources.fourPillars(DateTime{2024, 3, 15, 10, 30, 0});
  const best::FavourableReading reading = best::ReadFavourable(pillars);
  std::string expected = "此八字喜用神为:";
  for (const Element e : reading.favourable) expected += utf8(ElementText(e)) + "  ";
  EXPECT_EQ(utf8(lines.back().text), expected + (reading.strong ? "（身强，喜食伤、财、官杀）" : "（身弱，喜印、比劫）"));
  EXPECT_EQ(utf8(lines.back().text), "此八字喜用神为:火  土  （身弱，喜印、比劫）");
  EXPECT_NE(utf8(lines[8].text).find("五行缺：金  水  "), std::string::npos) << utf8(lines[8].text);
}

TEST(ReportSourcesTest, ZiHourRuleIsAskedOnEveryReport) {
  ScoreReportSources sources;
  auto rule = calendar::ZiHourRule::kDayMovesAt23;
  UseCalendar(sources, [&rule] { return rule; });
  EXPECT_EQ(utf8(Report({"2012", "05", "12", "23", "30"}, sources)[6].text), "八字： 壬辰，乙巳，甲戌，甲子");
  rule = calendar::ZiHourRule::kDayMovesAtMidnight;  // the day keeps its own pillar, 癸酉
  EXPECT_EQ(utf8(Report({"2012", "05", "12", "23", "30"}, sources)[6].text), "八字： 壬辰，乙巳，癸酉，甲子");
}

TEST(ReportSourcesTest, TheLunarDateMarksALeapMonth) {
  ScoreReportSources sources;
  UseCalendar(sources);
  // 2012 has a leap fourth month from 21 May.
  EXPECT_EQ(utf8(Report({"2012", "06", "01", "08", "00"}, sources)[3].text),
            "公历： 2012年06月01日08时  农历： 2012年闰04月12日");
}

TEST(ReportSourcesTest, DatesOutsideTheCalendarAreSaidSo) {
  ScoreReportSources sources;
  UseCalendar(sources);
  for (const char* year : {"1900", "2049", "2060"}) {
    SCOPED_TRACE(year);
    const auto lines = Report({year, "05", "12", "12", "12"}, sources);
    EXPECT_EQ(utf8(lines[3].text), std::string("公历： ") + year + "年05月12日12时");
    EXPECT_EQ(utf8(lines[5].text), "出生日期超出历法范围 1901–2048");
    EXPECT_EQ(utf8(lines.back().text), "出生日期超出历法范围 1901–2048");
  }
}

class ReportDatabaseTest : public test::DatabaseCopy {};

TEST_F(ReportDatabaseTest, GridBlocksAndThreeTalentsFromTheTables) {
  ScoreReportSources sources;
  UseCalendar(sources);
  DatabaseThreeTalents lookup(connection);
  UseDatabase(sources, connection, lookup);
  const auto lines = Report({"2012", "05", "12", "12", "12"}, sources);
  ASSERT_EQ(lines.size(), 52u);
  // 天格 5: positions 1 to 4 of its row; <BR> inside 5's texts would show up here too.
  EXPECT_EQ(utf8(lines[17].text), "天格：乃祖先留下来的，其数理对人影响不大。");
  EXPECT_EQ(utf8(lines[19].text), "第5数理:和顺圆满之数 (大吉)");
  EXPECT_EQ(utf8(lines[20].text), "基业：家业兴旺，家庭和睦");
  EXPECT_EQ(utf8(lines[21].text), "含意：寓意阴阳调和，传统上视为身心安康、福气绵长的数。");
  EXPECT_EQ(utf8(lines[25].text), "第15数理:福寿双全之数 (大吉)");
  // 土土木: label, luck and explanation run together, the explanation's <BR> as line breaks.
  const std::string talents = utf8(lines[48].text);
  EXPECT_EQ(talents.rfind("三才配置土土木（天才土、人才土、地才木），总评：", 0), 0u) << talents;
  EXPECT_NE(talents.find("\r\n"), std::string::npos);
  EXPECT_EQ(talents.find("<BR>"), std::string::npos);

  EXPECT_FALSE(sources.n81(82));
  EXPECT_FALSE(sources.n81(kNoGrid));
  EXPECT_TRUE(sources.n81(15));
}

}  // namespace
}  // namespace nw::app
