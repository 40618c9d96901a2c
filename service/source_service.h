#pragma once
// The source-line lookup as the query service answers it: a given name (UTF-8, the whole request
// body) in, JSON out (service/sources.h, SourceLinesJson). Read-only; safe to call from several
// threads at once (each call takes its own connection).
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "service/routes.h"
#include "service/sources.h"
#include "text/result.h"

namespace nw::service {

inline constexpr const char* kSourcePath = "/shici/source";

struct SourceAnswer {
  int status = 200;  // 400 for a body that is no given name, 503 when the lookup fails
  std::string body;  // JSON on 200, empty otherwise
  std::string log;   // why not, one line
};

class SourceService {
 public:
  // An error (a log line) when the database is missing or has no source index.
  static Result<std::unique_ptr<SourceService>> Open(const std::filesystem::path& db,
                                                     std::chrono::milliseconds queryTime);
  ~SourceService();
  SourceService(const SourceService&) = delete;
  SourceService& operator=(const SourceService&) = delete;

  SourceAnswer Handle(std::string_view body) const;
  // The lines of a given name (UTF-8), at most `limit`; an error when the lookup fails.
  Result<std::vector<SourceLine>> Lines(std::string_view name, std::size_t limit) const;

 private:
  struct Pool;
  explicit SourceService(std::unique_ptr<Pool> pool);
  std::unique_ptr<Pool> pool_;
};

// POST kSourcePath: the body is the given name (UTF-8), the answer the JSON of Handle. The
// transport's limits hold as for every route; the lookup is read-only and stopped after the query
// time. Without a service (a database built before the index) the path answers 503, so a client
// can tell "cannot look it up" from "no line".
void AddSourceRoute(Routes& routes, std::shared_ptr<const SourceService> service);

}  // namespace nw::service
