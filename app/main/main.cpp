// nameworkbench: takes no arguments; runs the start-up sequence, then the message loop until
// the program ends.
#include <QApplication>

#include "app/shell/program_state.h"
#include "app/ui/name_workbench.h"
#include "app/ui/startup.h"
#include "skin/skin.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Minimised, the window lives hidden in the tray; only 退出 or closing ends the program.
  app.setQuitOnLastWindowClosed(false);
  nw::skin::Apply(app);

  nw::app::ProgramState state;
  nw::ui::ShellContext context = nw::ui::DefaultShellContext();
  nw::ui::NameWorkbench window(state, context);
  const nw::ui::StartupOutcome outcome = nw::ui::RunStartup(window);
  if (!outcome.run) return outcome.exitCode;
  return app.exec();
}
