#include "app/naming/report_sources.h"

#include "calendar/calendar_service.h"
#include "engine/score.h"
#include "generation/best/favourable.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::app {

std::string FavourableText(const std::array<int, 4>& pillars) {
  const best::FavourableReading r = best::ReadFavourable(pillars);
  if (r.dayMaster == Element::kNone || r.favourable.empty()) return {};
  std::string text;
  for (const Element e : r.favourable) text += ElementText(e) + "  ";
  return text + (r.strong ? "（身强，喜食伤、财、官杀）"_gbk : "（身弱，喜印、比劫）"_gbk);
}

void UseCalendar(ScoreReportSources& sources, std::function<calendar::ZiHourRule()> ziHour) {
  sources.fourPillars = [ziHour = std::move(ziHour)](const DateTime& moment) {
    const calendar::ZiHourRule rule = ziHour ? ziHour() : calendar::ZiHourRule::kDayMovesAt23;
    return calendar::GetPillarPositions(moment, rule).value_or({});
  };
  sources.cycleName = [](int n) { return calendar::CycleName(n); };
  sources.naYin = [](int n) { return calendar::NaYinOf(n); };
  sources.zodiac = [](int year) { return calendar::ZodiacOf(year).name; };
  sources.favourable = [](const std::array<int, 4>& pillars) { return FavourableText(pillars); };
  sources.lunarDate = [](const DateTime& day) {
    const auto found = calendar::GetLunarDate(day);
    if (!found) return std::string();
    const calendar::LunarDate& lunar = *found;
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(lunar.year) + "年"_gbk + (lunar.leap ? "闰"_gbk : std::string()) +
           two(lunar.month) + "月"_gbk + two(lunar.day) + "日"_gbk;
  };
}

void UseDatabase(ScoreReportSources& sources, db::Connection& connection, const ThreeTalentsLookup& talents) {
  sources.n81 = [&connection](int number) -> std::optional<N81Row> {
    if (number < 0) return std::nullopt;  // kNoGrid
    db::RecordSet records;
    if (!records.Attach(connection) ||
        !records.Open("select * from N81 where num= '" + std::to_string(number) + "'", db::kOpenQuery) ||
        records.RecordCount() == 0)
      return std::nullopt;
    N81Row row;
    records.Read(1, row.phrase);
    records.Read(2, row.luck);
    records.Read(3, row.foundation);
    records.Read(4, row.meaning);
    return row;
  };
  sources.threeTalents = [&talents](Element tian, Element ren, Element di) {
    const ThreeTalentsRecord r = talents.LookUp(tian, ren, di);
    return r.label + r.luck + r.explanation;
  };
}

}  // namespace nw::app
