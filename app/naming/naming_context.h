#pragma once
// NamingContext: the program's naming state, built once by the program's main function and
// handed to whatever needs it. Nothing here is reachable through a global: a window, a test
// or a benchmark gets exactly the context it was given.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "app/naming/database_favourites.h"
#include "calendar/calendar_service.h"
#include "engine/score.h"
#include "engine/score_report.h"
#include "generation/random_source.h"
#include "generation/result_row.h"
#include "net/settings.h"
#include "platform/db/record_set.h"
#include "text/result.h"

namespace nw::app {

class NamingContext {
 public:
  // `databaseFile`: data/data.dll; `random`: the source of every draw (the system's when null).
  explicit NamingContext(std::filesystem::path databaseFile, std::unique_ptr<RandomSource> random = nullptr);
  NamingContext(const NamingContext&) = delete;
  NamingContext& operator=(const NamingContext&) = delete;

  // Opens 数据库连接1 on the database file (again: an open connection is reopened).
  Result<void> OpenDatabase();
  const std::filesystem::path& DatabaseFile() const { return databaseFile_; }

  db::Connection& Database() { return database_; }
  const ThreeTalentsLookup& Talents() const { return talents_; }
  int Score(std::string_view fullName) const { return ScoreName(fullName, talents_); }
  SeenNameSet& Seen() { return seen_; }
  RandomSource& Random() { return *random_; }
  FavouritesTable& Favourites() { return favourites_; }  // table mz
  // The score report's facts: the calendar and this context's database.
  const ScoreReportSources& ReportSources() const { return reportSources_; }
  // Where the report places a birth between 23:00 and 24:00 (the settings' 子时); the day
  // pillar moves at 23:00 until told otherwise.
  calendar::ZiHourRule ZiHour() const { return ziHour_; }
  void SetZiHour(calendar::ZiHourRule rule) { ziHour_ = rule; }
  // The query key, the service's address and clock and the window thread's event pump, for every
  // net call the program makes.
  net::NetSettings& Net() { return net_; }

 private:
  std::filesystem::path databaseFile_;
  db::Connection database_;
  DatabaseThreeTalents talents_{database_};
  SeenNameSet seen_;
  std::unique_ptr<RandomSource> random_;
  DatabaseFavourites favourites_{database_};
  std::atomic<calendar::ZiHourRule> ziHour_{calendar::ZiHourRule::kDayMovesAt23};
  ScoreReportSources reportSources_;
  net::NetSettings net_;
};

}  // namespace nw::app
