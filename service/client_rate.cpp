#include "service/client_rate.h"

#include <algorithm>
#include <cstdio>

namespace nw::service {
namespace {

// Buckets kept before the quiet ones are forgotten; a table this size is a few hundred kB.
constexpr std::size_t kMaxClients = 4096;

}  // namespace

ClientRate::Slot::~Slot() { Release(); }

void ClientRate::Slot::Release() {
  if (owner_) owner_->Leave();
  owner_ = nullptr;
}

Result<ClientRate::Slot> ClientRate::Enter(std::string_view client, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (limit_.atOnce > 0 && running_ >= limit_.atOnce) {
    return Error{"as many running as the service allows (" + std::to_string(limit_.atOnce) + ")",
                 ErrorKind::kUnavailable};
  }
  auto found = buckets_.find(std::string(client));
  if (found == buckets_.end()) {
    if (buckets_.size() >= kMaxClients) ForgetQuietLocked(now);
    // Still full of busy clients: start over rather than grow without end (each new bucket is full).
    if (buckets_.size() >= kMaxClients) buckets_.clear();
    found = buckets_.emplace(std::string(client), Bucket{limit_.burst, now}).first;
  }
  Bucket& b = found->second;
  const double seconds = std::chrono::duration<double>(now - b.at).count();
  if (seconds > 0) {
    b.tokens = std::min(limit_.burst, b.tokens + seconds * limit_.perSecond);
    b.at = now;
  }
  if (b.tokens < 1) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%g", limit_.perSecond);
    return Error{std::string("over ") + rate + " a second from this address", ErrorKind::kUnavailable};
  }
  b.tokens -= 1;
  ++running_;
  return Slot(this);
}

void ClientRate::Leave() {
  std::lock_guard lock(mutex_);
  --running_;
}

void ClientRate::ForgetQuietLocked(Clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) {
    const Bucket& b = entry.second;
    return b.tokens + std::chrono::duration<double>(now - b.at).count() * limit_.perSecond >= limit_.burst;
  });
}

}  // namespace nw::service
