#pragma once
// The score report's facts from the program's services: the calendar service for the birth
// chart and the program's database for the N81 texts and the three talents.
#include <array>
#include <functional>
#include <string>

#include "calendar/calendar_service.h"
#include "engine/score.h"
#include "engine/score_report.h"
#include "platform/db/record_set.h"

namespace nw::app {

// 喜用神 as the score report names it (ScoreReportSources::favourable), by best::ReadFavourable.
std::string FavourableText(const std::array<int, 4>& pillars);

// Four pillars, cycle names, na-yin, zodiac animals, lunar dates and 喜用神 from the calendar
// service. `ziHour` is asked on every report where a birth between 23:00 and 24:00 falls; the day
// pillar moves at 23:00 when it is empty.
void UseCalendar(ScoreReportSources& sources, std::function<calendar::ZiHourRule()> ziHour = {});

// N81 rows read through a record set on `connection` (the report's 记录集1) and the three
// talents from `talents`. Both must outlive the sources.
void UseDatabase(ScoreReportSources& sources, db::Connection& connection, const ThreeTalentsLookup& talents);

}  // namespace nw::app
