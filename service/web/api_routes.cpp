#include "service/web/api_routes.h"

namespace nw::service {
namespace {

std::string_view RefusalText(int status) {
  switch (status) {
    case 404:
      return "没有这个接口";
    case 405:
      return "这个接口只接受 GET 请求";
    case 411:
    case 413:
      return "请求过大";
    case 415:
      return "不接受压缩的请求";
    default:
      return "请求无法处理";
  }
}

}  // namespace

Reply JsonReply(const api::Answer& answer) {
  Reply reply;
  reply.status = answer.status;
  reply.contentType = "application/json; charset=utf-8";
  reply.body = answer.json;
  reply.headers = {{"X-Content-Type-Options", "nosniff"},
                   {"Content-Security-Policy", "default-src 'none'; frame-ancestors 'none'"},
                   {"Referrer-Policy", "no-referrer"},
                   // Answers change only with a new release of the data; errors are not kept.
                   {"Cache-Control", answer.ok() ? "public, max-age=300" : "no-store"}};
  if (answer.status == 503) reply.log = "api: " + answer.json;
  return reply;
}

void AddApiRoutes(Routes& routes, std::shared_ptr<const api::Facts> facts) {
  using Answerer = api::Answer (*)(const api::Params&, const api::Facts&);
  auto add = [&](const char* path, std::function<api::Answer(const api::Params&, const api::Facts&)> answer) {
    routes.Get(std::string(kApiPrefix) + path, [facts, answer = std::move(answer)](const Request& req) {
      return JsonReply(answer(req.query, *facts));
    });
  };
  add("score", static_cast<Answerer>(&api::Score));
  add("report", static_cast<Answerer>(&api::Report));
  add("best", [](const api::Params& p, const api::Facts& f) { return api::Best(p, f, kApiMaxTop); });
  add("source", static_cast<Answerer>(&api::Source));
  add("homophone", [](const api::Params& p, const api::Facts&) { return api::Homophone(p); });
  add("char", [](const api::Params& p, const api::Facts&) { return api::Char(p); });
  routes.OnRefusal(kApiPrefix, [](int status, std::string_view) {
    Reply reply = JsonReply(api::Failure(status, RefusalText(status)));
    if (status == 405) reply.headers.emplace_back("Allow", "GET");
    return reply;
  });
}

}  // namespace nw::service
