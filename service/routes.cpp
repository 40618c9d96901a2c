#include "service/routes.h"

#include "service/handler.h"

namespace nw::service {

Routes& Routes::Add(std::string method, std::string path, Route route) {
  byPath_[std::move(path)][std::move(method)] = std::move(route);
  return *this;
}

const Route* Routes::Find(std::string_view method, std::string_view path, bool& pathKnown) const {
  auto p = byPath_.find(path);
  pathKnown = p != byPath_.end();
  if (!pathKnown) return nullptr;
  auto m = p->second.find(method);
  return m == p->second.end() ? nullptr : &m->second;
}

Routes& Routes::OnRefusal(std::string prefix, Refusal refusal) {
  refusals_.emplace_back(std::move(prefix), std::move(refusal));
  return *this;
}

Reply Routes::Refuse(std::string_view path, int status, std::string_view why) const {
  const Refusal* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, refusal] : refusals_)
    if (path.starts_with(prefix) && (!best || prefix.size() > bestLength)) {
      best = &refusal;
      bestLength = prefix.size();
    }
  if (best) return (*best)(status, why);
  return Reply{status, "text/plain", "", {}};
}

Routes QueryRoutes(const QueryHandler& handler) {
  Routes routes;
  routes.Post(kServicePath, [&handler](const Request& req) {
    QueryAnswer answer = handler.Answer(req.body, req.client);
    Reply reply;
    reply.body = std::move(answer.reply);
    reply.log = std::move(answer.log);
    if (answer.busy) {
      reply.status = 429;
      reply.headers = {{"Retry-After", "1"}};
    }
    return reply;
  });
  routes.Get("/", [](const Request&) {
    return Reply{200, "text/plain; charset=utf-8", "NameWorkbench query service\n", {}};
  });
  return routes;
}

}  // namespace nw::service
