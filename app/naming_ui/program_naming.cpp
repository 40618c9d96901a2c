#include "app/naming_ui/program_naming.h"

#include "app/naming/naming_context.h"
#include "app/naming_ui/naming_features.h"
#include "app/ui/name_workbench.h"
#include "generation/name_details.h"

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
  InstallNamingFeatures(window, std::move(services));
}

}  // namespace nw::ui
