#pragma once
// The query service without its transport: a form body in, a GBK reply out. Safe to call from
// several threads at once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "service/client_rate.h"
#include "text/datetime.h"
#include "text/result.h"

namespace nw::service {

struct Limits {
  std::size_t maxRows = 50'000;                // values in one reply
  std::chrono::milliseconds queryTime{2'000};  // running time of one statement
  std::size_t maxBody = 64 * 1024;             // bytes of one form body
  RateLimit patterns;                          // title searches by pattern (`like` with % or _)
};

// One answer of the query service.
struct QueryAnswer {
  std::string reply;  // GBK; empty when there is nothing to answer
  std::string log;    // why not, one line
  bool busy = false;  // refused for the client's rate or the service's share of expensive queries
};

class QueryHandler {
 public:
  using Now = std::function<DateTime()>;

  // Opens the database read-only. An error when it is missing or lacks its tables (unavailable),
  // cannot be read (I/O), or the key has no numbers (invalid input).
  static Result<std::unique_ptr<QueryHandler>> Open(const std::filesystem::path& db, std::string key,
                                                    Limits limits, Now now);
  ~QueryHandler();
  QueryHandler(const QueryHandler&) = delete;
  QueryHandler& operator=(const QueryHandler&) = delete;

  // Answers one form body (fields AC and SQL, scrambled). Anything it cannot answer gets the
  // empty reply and a one-line reason in `log`.
  std::string Handle(std::string_view body, std::string& log) const;
  // The same for a client of the transport (its address, as the rate of title searches by pattern
  // counts them; Handle, for callers in this process, has none): a pattern over the client's rate,
  // or while the service runs as many as it allows, is refused at once and the answer says busy.
  QueryAnswer Answer(std::string_view body, std::string_view client) const;

  const Limits& limits() const { return limits_; }

 private:
  struct Pool;
  QueryHandler(std::unique_ptr<Pool> pool, std::string key, Limits limits, Now now);
  std::unique_ptr<Pool> pool_;
  std::string key_;
  Limits limits_;
  Now now_;
};

// The service's clock text: "2024-5-6 下午 1:02:03" (GBK), 上午 before noon, 12-hour hours 1..12.
std::string ServiceClockText(const DateTime& t);

}  // namespace nw::service
