#include "net/settings.h"

#include "text/config.h"

namespace nw::net {

std::string NetSettings::QueryKey() const {
  {
    std::lock_guard lock(mutex_);
    if (!queryKey_.empty()) return queryKey_;
  }
  return config::Value("NW_QUERY_KEY");
}

void NetSettings::SetQueryKey(std::string key) {
  std::lock_guard lock(mutex_);
  queryKey_ = std::move(key);
}

std::string NetSettings::ServiceBase() const {
  {
    std::lock_guard lock(mutex_);
    if (!serviceBase_.empty()) return serviceBase_;
  }
  return config::Value("NW_QUERY_SERVICE_BASE");
}

void NetSettings::SetServiceBase(std::string base) {
  std::lock_guard lock(mutex_);
  serviceBase_ = std::move(base);
}

DateTime NetSettings::ServerClock() const {
  std::lock_guard lock(mutex_);
  return serverClock_;
}

void NetSettings::SetServerClock(const DateTime& t) {
  std::lock_guard lock(mutex_);
  serverClock_ = t;
}

void NetSettings::ServerClockTick() {
  std::lock_guard lock(mutex_);
  serverClock_ = AddSeconds(serverClock_, 1);
}

void NetSettings::SetEventPump(EventPump pump) {
  std::lock_guard lock(mutex_);
  pump_ = std::move(pump);
  pumpThread_ = pump_ ? std::this_thread::get_id() : std::thread::id();
}

EventPump NetSettings::Pump() const {
  std::lock_guard lock(mutex_);
  return pumpThread_ == std::this_thread::get_id() ? pump_ : EventPump();
}

bool NetSettings::HandlePendingEvents() const {
  // A copy, run without the lock: a handler run by the pump may use these settings.
  const EventPump pump = Pump();
  return pump && pump();
}

}  // namespace nw::net
