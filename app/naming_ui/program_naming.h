#pragma once
// The naming features as the program runs them: the real name score, table mz of
// CharacterDatabase, the calendar service and the N81 and SC tables for the report.
namespace nw::ui {

class NameWorkbench;

// Call once, before the start-up sequence, so the favourites list loads with the first page.
void InstallProgramNaming(NameWorkbench& window);

}  // namespace nw::ui
