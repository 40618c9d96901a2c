#include "calendar/zi_hour.h"

#include "calendar/calendar_service.h"

namespace nw::calendar {

bool GetPillarPositionsWithRule(const DateTime& moment, ZiHourRule rule, std::array<int, 4>& out) {
  if (!GetPillarPositions(moment, out)) return false;
  if (rule == ZiHourRule::kDayMovesAtMidnight && moment.hour == 23) {
    DateTime earlier = moment;
    earlier.hour = 22;  // same calendar day, before the day pillar moves
    std::array<int, 4> same{};
    if (!GetPillarPositions(earlier, same)) return false;
    out[2] = same[2];
  }
  return true;
}

}  // namespace nw::calendar
