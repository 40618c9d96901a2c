#pragma once
// The JSON API under /api/: GET routes over service/api/name_api.h, UTF-8, every error a JSON
// {"error": "…"} with its status, refusals of the transport under /api/ included. Read-only and
// stateless: a route reads its query and the read-only databases, nothing else.
#include <memory>

#include "service/api/name_api.h"
#include "service/routes.h"

namespace nw::service {

inline constexpr const char* kApiPrefix = "/api/";
// Most names one /api/best answers.
inline constexpr std::size_t kApiMaxTop = 200;

// The facts must outlive the routes (the caller keeps what they point to alive).
void AddApiRoutes(Routes& routes, std::shared_ptr<const api::Facts> facts);

// A JSON reply of an answer, with the headers every API reply carries.
Reply JsonReply(const api::Answer& answer);

}  // namespace nw::service
