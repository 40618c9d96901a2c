#pragma once
// Setting the computer's clock and powering it off. The real actions ask systemd over the
// system bus (timedate1, login1), which checks the caller's rights and may ask the user; tests
// put a fake in their place.
#include <memory>
#include <string>

#include "text/datetime.h"

namespace nw::platform {

struct ActionResult {
  bool ok = false;
  std::string error;  // UTF-8, for the user; empty when ok
};

class SystemActions {
 public:
  virtual ~SystemActions() = default;
  // Sets the clock to a wall-clock time of the local time zone.
  virtual ActionResult SetClock(const DateTime& local) = 0;
  // A normal power-off: running programs are told and may save their work; inhibitors hold.
  virtual ActionResult PowerOff() = 0;
};

// org.freedesktop.timedate1 SetTime and org.freedesktop.login1 PowerOff, interactive (the
// desktop may ask for a password).
std::unique_ptr<SystemActions> MakeSystemdActions();

// Microseconds since 1970-01-01 UTC of a local wall-clock time, as timedate1 takes it.
long long LocalToUtcMicroseconds(const DateTime& local);

}  // namespace nw::platform
