#include "app/naming_ui/program_naming.h"

#include "app/modes_ui/modes.h"
#include "app/naming/database_favourites.h"
#include "app/naming/report_sources.h"
#include "app/naming_ui/naming_features.h"
#include "app/ui/name_workbench.h"
#include "engine/character_database.h"
#include "engine/score.h"
#include "generation/name_details.h"
#include "net/remote.h"
#include "text/gbk.h"

namespace nw::ui {

void InstallProgramNaming(NameWorkbench& window) {
  static app::DatabaseFavourites favourites(CharacterDatabase());

  ScoreReportEnvironment& report = ReportEnvironment();
  const std::string databaseFile = Utf8ToGbk((window.Context().programDir / "data" / "data.dll").string());
  report.openDatabase = [databaseFile] { return CharacterDatabase().Open(databaseFile, ""); };
  report.readSurname = [&window] { window.State().currentSurname = window.Settings().ReadSurname(); };
  app::UseCalendar(report.sources);
  app::UseDatabase(report.sources, CharacterDatabase());

  NamingServices services;
  services.score = [](std::string_view name) { return ScoreName(name); };
  services.favourites = &favourites;
  services.details = [](std::string_view serial, std::string_view name) {
    return NameDetailColumns(serial, name);
  };
  // Combination and poetry pages: poems from the query service, rows scored on a worker.
  ModesServices modes;
  modes.select = [](std::string_view table, std::string_view columns, std::string_view condition) {
    return net::BuildSelect(table, columns, condition);
  };
  modes.rowOf = [](std::string_view serial, std::string_view name) {
    return NameDetailColumns(serial, name);
  };
  const Modes installed = InstallModes(window, std::move(modes));
  services.runCombination = [c = installed.combination] { c->Run(); };
  services.runPoetry = [p = installed.poetry] { p->GeneratePoemNames(); };
  InstallNamingFeatures(window, std::move(services));
}

}  // namespace nw::ui
