#pragma once
// Program-wide state owned by the frame. It lives from start-up to the end of the process;
// the user-interface thread writes it, list fillers read it.
#include <string>
#include <utility>

namespace nw::ui {
class NameWorkbench;
}

namespace nw::app {

class ProgramState {
 public:
  // The surname the generators and reports build names from (GBK). Set from SettingsFile at
  // start-up and by the pages that re-read it, always through NameWorkbench::UseSurname.
  const std::string& CurrentSurname() const { return currentSurname_; }

 private:
  friend class nw::ui::NameWorkbench;  // its UseSurname is the one writer
  std::string currentSurname_;
};

}  // namespace nw::app
