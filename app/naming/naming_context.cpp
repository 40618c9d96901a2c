#include "app/naming/naming_context.h"

#include "app/naming/report_sources.h"

namespace nw::app {

NamingContext::NamingContext(std::filesystem::path databaseFile, std::unique_ptr<RandomSource> random)
    : databaseFile_(std::move(databaseFile)),
      random_(random ? std::move(random) : std::make_unique<SystemRandom>()) {
  UseCalendar(reportSources_, [this] { return ZiHour(); });
  UseDatabase(reportSources_, database_, talents_);
}

Result<void> NamingContext::OpenDatabase() { return database_.Open(databaseFile_, ""); }

}  // namespace nw::app
