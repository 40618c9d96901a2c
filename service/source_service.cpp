#include "service/source_service.h"

#include <mutex>
#include <vector>

#include "service/sources.h"

namespace nw::service {

struct SourceService::Pool {
  std::filesystem::path path;
  int queryMs = 0;
  std::mutex mutex;
  std::vector<std::unique_ptr<SourceIndex>> idle;

  Result<std::unique_ptr<SourceIndex>> Take() {
    {
      std::lock_guard lock(mutex);
      if (!idle.empty()) {
        auto i = std::move(idle.back());
        idle.pop_back();
        return i;
      }
    }
    auto i = SourceIndex::Open(path);
    if (i) (*i)->SetTimeLimit(queryMs);
    return i;
  }
  void Give(std::unique_ptr<SourceIndex> i) {
    std::lock_guard lock(mutex);
    idle.push_back(std::move(i));
  }
};

Result<std::unique_ptr<SourceService>> SourceService::Open(const std::filesystem::path& db,
                                                           std::chrono::milliseconds queryTime) {
  auto pool = std::make_unique<Pool>();
  pool->path = db;
  pool->queryMs = static_cast<int>(queryTime.count());
  auto first = pool->Take();
  if (!first) return first.failure();
  pool->Give(std::move(*first));
  return std::unique_ptr<SourceService>(new SourceService(std::move(pool)));
}

SourceService::SourceService(std::unique_ptr<Pool> pool) : pool_(std::move(pool)) {}
SourceService::~SourceService() = default;

SourceAnswer SourceService::Handle(std::string_view body) const {
  SourceAnswer a;
  // A given name is at most two characters of four bytes.
  if (body.size() > 8 || !NameCharacters(body)) {
    a.status = 400;
    a.log = "source: not a given name of one or two Chinese characters";
    return a;
  }
  auto lines = Lines(body, kMaxSourceLines);
  if (!lines) {
    a.status = 503;
    a.log = "source: " + lines.error();
    return a;
  }
  a.body = SourceLinesJson(body, *lines);
  return a;
}

Result<std::vector<SourceLine>> SourceService::Lines(std::string_view name, std::size_t limit) const {
  auto index = pool_->Take();
  if (!index) return index.failure();
  auto lines = (*index)->Find(name, limit);
  pool_->Give(std::move(*index));
  return lines;
}

void AddSourceRoute(Routes& routes, std::shared_ptr<const SourceService> service) {
  routes.Post(kSourcePath, [service = std::move(service)](const Request& req) {
    Reply reply;
    if (!service) {
      reply.status = 503;
      reply.log = "source: the poem database has no source index";
      return reply;
    }
    SourceAnswer a = service->Handle(req.body);
    reply.status = a.status;
    reply.contentType = "application/json; charset=utf-8";
    reply.body = std::move(a.body);
    reply.log = std::move(a.log);
    return reply;
  });
}

}  // namespace nw::service
