#pragma once
// Wall-clock times of a moment, through Qt's time-zone database: the lunar clock's own clock and
// its world times.
#include <QDateTime>

#include "text/datetime.h"

namespace nw::tools {

// The wall-clock time of a moment in an IANA zone (Europe/London ...), daylight saving included.
DateTime WallTimeIn(const QDateTime& moment, const char* zoneId);
// The wall-clock fields of a moment as its own clock shows them.
DateTime WallTime(const QDateTime& moment);

}  // namespace nw::tools
