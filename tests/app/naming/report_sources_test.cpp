#include "app/naming/report_sources.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace nw::app {
namespace {

using test::gbk;
using test::utf8;

TEST(ReportSourcesTest, BirthChartOfTheWorkedExampleFromTheCalendar) {
  ScoreReportSources sources;
  UseCalendar(sources);
  const auto lines = ScoreReportLines(gbk("王浩【 95分】"), {"2012", "05", "12", "12", "12"}, sources);
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(utf8(lines[3].text), "农历： 2012年05月12日12时");
  EXPECT_EQ(utf8(lines[4].text), "属相： 龙");
  EXPECT_EQ(utf8(lines[5].text), "四柱： 壬辰年，乙巳月，癸酉日，戊午时");
  EXPECT_EQ(utf8(lines[6].text), "八字： 壬辰，乙巳，癸酉，戊午");
  EXPECT_EQ(utf8(lines[7].text), "五行： 水,土,木,火,水,金,土,火,");
  EXPECT_EQ(utf8(lines[8].text), "五行个数： 金：1个  木：1个  水：2个  火：2个  土：2个            五行缺：");
  EXPECT_EQ(utf8(lines[9].text), "纳音： 长流水  佛灯火  剑锋金  天上火");
  EXPECT_EQ(utf8(lines.back().text), "此八字无喜用神");
}

TEST(ReportSourcesTest, DatesBeforeTheCalendarGiveEmptyPillars) {
  ScoreReportSources sources;
  UseCalendar(sources);
  const auto lines = ScoreReportLines(gbk("王浩【 95分】"), {"1900", "05", "12", "12", "12"}, sources);
  EXPECT_EQ(utf8(lines[5].text), "四柱： 年，月，日，时");
  EXPECT_EQ(utf8(lines[4].text), "属相： 鼠");
  EXPECT_EQ(utf8(lines.back().text), "此八字喜用神为:金  木  水  火  土  ");
}

}  // namespace
}  // namespace nw::app
