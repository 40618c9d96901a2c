#pragma once
// The naming features as the program runs them: the real name score, table mz, the calendar
// service and the N81 and SC tables for the report, all from the program's naming context;
// the 精选名字 page over the same context.
namespace nw::app {
class NamingContext;
}

namespace nw::ui {

class NameWorkbench;

// Call once, before the start-up sequence, so the favourites list loads with the first page.
// The context outlives the window.
void InstallProgramNaming(NameWorkbench& window, app::NamingContext& context);

}  // namespace nw::ui
