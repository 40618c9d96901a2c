#include "app/naming_ui/program_naming.h"

#include "app/best_ui/best_names_page.h"
#include "app/modes_ui/modes.h"
#include "app/naming/naming_context.h"
#include "app/naming_ui/english_names_mode.h"
#include "app/naming_ui/naming_features.h"
#include "app/naming_ui/nickname_mode.h"
#include "app/ui/name_workbench.h"
#include "generation/name_details.h"
#include "net/remote.h"

namespace nw::ui {

void InstallProgramNaming(NameWorkbench& window, app::NamingContext& context) {
  NamingServices services;
  services.score = [&context](std::string_view name) { return context.Score(name); };
  services.favourites = &context.Favourites();
  services.details = [&context](std::string_view serial, std::string_view name) {
    return NameDetailColumns(serial, name, context.Talents());
  };
  services.seen = &context.Seen();
  services.random = &context.Random();
  services.report.openDatabase = [&context] { return context.OpenDatabase().ok(); };
  services.report.sources = context.ReportSources();
  services.report.sourceLines = [&context] { return SourceLineFetcher::ServiceLookup(context.Net()); };
  NicknameMode* nicknames = InstallNicknameMode(window, &context.Random());
  services.runNicknames = [nicknames] { nicknames->Run(); };
  services.runEnglishNames = [&window] { RunEnglishNames(window); };
  // Combination and poetry pages: poems from the query service, rows scored on a worker.
  ModesServices modes;
  modes.select = [&context](std::string_view table, std::string_view columns, std::string_view condition) {
    return net::BuildSelect(context.Net(), table, columns, condition);
  };
  modes.rowOf = [&context](std::string_view serial, std::string_view name) {
    return NameDetailColumns(serial, name, context.Talents());
  };
  const Modes installed = InstallModes(window, std::move(modes));
  services.runCombination = [c = installed.combination] { c->Run(); };
  services.runPoetry = [p = installed.poetry] { p->GeneratePoemNames(); };
  // 精选名字, and the 子时 rule of the settings file for every report.
  context.SetZiHour(window.Settings().ReadZiHourRule());
  BestServices best;
  best.talents = &context.Talents();
  best.favourites = &context.Favourites();
  best.seen = &context.Seen();
  best.report = services.report;
  best.sourceLines = services.report.sourceLines;
  best.ziHourChanged = [&context](calendar::ZiHourRule rule) { context.SetZiHour(rule); };
  InstallBestNamesPage(window, std::move(best));
  InstallNamingFeatures(window, std::move(services));
}

}  // namespace nw::ui
