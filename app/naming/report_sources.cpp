#include "app/naming/report_sources.h"

#include "app/calendar/calendar_service.h"

namespace nw::app {

void UseCalendar(ScoreReportSources& sources) {
  sources.fourPillars = [](const DateTime& moment) {
    calendar::FourPillars p;
    std::array<std::string, 4> out;
    if (calendar::GetFourPillars(moment, p)) out = {p.year, p.month, p.day, p.hour};
    return out;
  };
  sources.cycleName = [](int n) { return calendar::CycleName(n); };
  sources.naYin = [](std::string_view pillar) { return calendar::NaYin(pillar); };
  sources.zodiac = [](int year) { return calendar::ZodiacOf(year).name; };
}

}  // namespace nw::app
