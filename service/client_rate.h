#pragma once
// How often a client may ask for work that is expensive for the whole service (a title search by
// pattern passes over every title): a token bucket per client address, and a cap on how many such
// requests run at once in the whole service. What is over either is refused at once, never queued,
// so it never holds a worker that another request needs.
//
// Why by the cost of the request and not by who asks: on loopback every local process is
// 127.0.0.1 and the query key ships with the program, so nothing tells the program's own
// connections from another process's. The program never sends a pattern (its poem lookups name the
// exact title and poet), so limiting patterns cannot starve it, whatever address it shares; the
// cap keeps patterns from many addresses off most of the workers.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/result.h"

namespace nw::service {

struct RateLimit {
  double perSecond = 2;      // tokens a client gets back each second
  double burst = 8;          // tokens a client can hold: its first requests in a row
  std::size_t atOnce = 1;    // running at once in the whole service (0: no cap)
};

class ClientRate {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ClientRate(RateLimit limit) : limit_(limit) {}

  // A place for one expensive request; empty (false) when refused. Held while the request runs.
  class Slot {
   public:
    Slot() = default;
    Slot(Slot&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
    Slot& operator=(Slot&& other) noexcept {
      if (this != &other) {
        Release();
        owner_ = other.owner_;
        other.owner_ = nullptr;
      }
      return *this;
    }
    ~Slot();
    explicit operator bool() const { return owner_ != nullptr; }

   private:
    friend class ClientRate;
    explicit Slot(ClientRate* owner) : owner_(owner) {}
    void Release();
    ClientRate* owner_ = nullptr;
  };

  // Takes one token of `client` and a place among those running; refused (kUnavailable) with
  // which was missing.
  Result<Slot> Enter(std::string_view client, Clock::time_point now);
  Result<Slot> Enter(std::string_view client) { return Enter(client, Clock::now()); }

  const RateLimit& limit() const { return limit_; }

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point at;
  };
  void Leave();
  // Drops the buckets that have filled up again (their clients have been quiet); the caller holds
  // the lock. Keeps the table small whatever number of addresses has asked.
  void ForgetQuietLocked(Clock::time_point now);

  RateLimit limit_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::size_t running_ = 0;
};

}  // namespace nw::service
