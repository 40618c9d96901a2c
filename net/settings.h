#pragma once
// NetSettings: what the network code of one program shares between its requests: the scrambler
// key, the query service's folder address, the program's copy of the service's clock and the
// window thread's event pump. The program's naming context owns one and hands it to every net
// call that needs it; a test makes its own, so two settings objects never see each other's key,
// address, clock or pump. Safe to use from several threads.
#include <mutex>
#include <string>
#include <thread>

#include "net/http.h"
#include "text/datetime.h"

namespace nw::net {

class NetSettings {
 public:
  NetSettings() = default;
  NetSettings(const NetSettings&) = delete;
  NetSettings& operator=(const NetSettings&) = delete;

  // The scrambler key: the one stored at start-up, or the configured key (NW_QUERY_KEY) while
  // none (or an empty one) is.
  std::string QueryKey() const;
  void SetQueryKey(std::string key);

  // The service's folder address as ServiceProbe stored it ("/"-terminated); the configured one
  // (NW_QUERY_SERVICE_BASE) while none is.
  std::string ServiceBase() const;
  void SetServiceBase(std::string base);

  // The program's copy of the service's clock: midnight of year 100 until a probe sets it; the
  // window's one-second timer calls ServerClockTick.
  DateTime ServerClock() const;
  void SetServerClock(const DateTime& t);
  void ServerClockTick();

  // Installs the pump for the calling thread (the window thread); an empty function removes it.
  void SetEventPump(EventPump pump);
  // The pump when called on the thread that installed it, else none: a worker thread's request
  // simply blocks until it ends or its limit passes.
  EventPump Pump() const;
  // Lets the pump handle what is pending; false when this thread has no pump or nothing was.
  bool HandlePendingEvents() const;

 private:
  mutable std::mutex mutex_;
  std::string queryKey_;
  std::string serviceBase_;
  DateTime serverClock_{100, 1, 1, 0, 0, 0};
  EventPump pump_;
  std::thread::id pumpThread_;
};

}  // namespace nw::net
