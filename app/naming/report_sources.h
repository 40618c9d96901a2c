#pragma once
// The score report's facts from the program's services: the calendar service for the birth
// chart and CharacterDatabase for the N81 texts and the three talents.
#include "engine/score_report.h"

namespace nw::app {

// Four pillars, cycle names, na-yin and zodiac animals from the calendar service.
void UseCalendar(ScoreReportSources& sources);

}  // namespace nw::app
