#pragma once
// The knowledge site as routes of the service's table: one GET route per page it answers.
#include <string>

#include "service/knowledge/knowledge_site.h"
#include "service/routes.h"

namespace nw::service {

inline void AddKnowledgeRoutes(Routes& routes, const KnowledgeSite& site) {
  for (const std::string& path : site.Paths())
    routes.Get(path, [&site](const Request& request) {
      Reply reply;
      reply.contentType = "text/html; charset=gbk";
      if (auto page = site.Page(request.path)) {
        reply.body = std::move(*page);
      } else {
        reply.status = 404;
      }
      return reply;
    });
}

}  // namespace nw::service
