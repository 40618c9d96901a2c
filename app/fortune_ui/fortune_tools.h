#pragma once
// The eight online fortune tools of NameWorkbench: each button reads its input controls, asks its
// service once (the window stays alive during the wait) and writes its result controls.
#include <functional>
#include <string>
#include <string_view>

#include "net/settings.h"

namespace nw::ui {

class NameWorkbench;

struct FortuneServices {
  // ScoreName of a full name (the naming context's).
  std::function<int(std::string_view fullName)> score;
  // The network settings the tools ask with (the naming context's); required, and they outlive
  // the window.
  const net::NetSettings* net = nullptr;
};

// Connects the tool buttons of the window; call once after the pages are built.
void InstallFortuneTools(NameWorkbench& window, FortuneServices services);

}  // namespace nw::ui
