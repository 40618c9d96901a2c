#pragma once
// Program-wide state owned by the frame. It lives from start-up to the end of the process;
// the user-interface thread writes it, list fillers read it.
#include <string>

namespace nw::app {

struct ProgramState {
  // The surname the generators and reports build names from (GBK). Set from SettingsFile at
  // start-up and by the pages that re-read it.
  std::string currentSurname;
};

}  // namespace nw::app
