#pragma once
// Births between 23:00 and 24:00: the day pillar moves on at 23:00 (the rule of the four
// pillars here, the default) or at midnight (晚子时: the day stays, the hour is still 子).
#include "calendar/calendar_service.h"

namespace nw::calendar {

enum class ZiHourRule {
  kDayMovesAt23,        // 早子时 rule: 23:00 already belongs to the next day
  kDayMovesAtMidnight,  // 晚子时 rule: 23:00..23:59 keeps the day's own day pillar
};

// GetPillarPositions with the chosen rule; the hour pillar is the same under both rules.
Result<PillarPositions> GetPillarPositionsWithRule(const DateTime& moment, ZiHourRule rule);

}  // namespace nw::calendar
