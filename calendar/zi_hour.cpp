#include "calendar/zi_hour.h"

#include "calendar/calendar_service.h"

namespace nw::calendar {

Result<PillarPositions> GetPillarPositionsWithRule(const DateTime& moment, ZiHourRule rule) {
  auto out = GetPillarPositions(moment);
  if (out && rule == ZiHourRule::kDayMovesAtMidnight && moment.hour == 23) {
    DateTime earlier = moment;
    earlier.hour = 22;  // same calendar day, before the day pillar moves
    const auto same = GetPillarPositions(earlier);
    if (!same) return same;
    (*out)[2] = (*same)[2];
  }
  return out;
}

}  // namespace nw::calendar
