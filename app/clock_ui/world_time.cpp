#include "app/clock_ui/world_time.h"

#include <QTimeZone>

namespace nw::tools {

DateTime WallTime(const QDateTime& t) {
  const QDate d = t.date();
  const QTime tm = t.time();
  return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}

DateTime WallTimeIn(const QDateTime& moment, const char* zoneId) {
  return WallTime(moment.toTimeZone(QTimeZone(QByteArray(zoneId))));
}

}  // namespace nw::tools
