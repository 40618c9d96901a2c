#pragma once
// The score report's facts from the program's services: the calendar service for the birth
// chart and the program's database for the N81 texts and the three talents.
#include "engine/score.h"
#include "engine/score_report.h"
#include "platform/db/record_set.h"

namespace nw::app {

// Four pillars, cycle names, na-yin, zodiac animals and lunar dates from the calendar service.
void UseCalendar(ScoreReportSources& sources);

// N81 rows read through a record set on `connection` (the report's 记录集1) and the three
// talents from `talents`. Both must outlive the sources.
void UseDatabase(ScoreReportSources& sources, db::Connection& connection, const ThreeTalentsLookup& talents);

}  // namespace nw::app
