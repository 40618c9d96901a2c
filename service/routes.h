#pragma once
// What the service answers, without the transport: a table from method and path to a route, a
// function of the request alone. The transport has already enforced every size and time limit
// when a route is called, so a route sees at most ServerOptions::maxBody bytes of body.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nw::service {

class QueryHandler;

inline constexpr const char* kServicePath = "/shujuku/tavisoftdata.asp";

// The arguments of the query string, percent-decoded ('+' read as a space), in their order.
using QueryArgs = std::vector<std::pair<std::string, std::string>>;

struct Request {
  std::string_view method;
  std::string_view path;  // percent-decoded, without the query string
  std::string_view body;
  QueryArgs query = {};
  std::string_view client = {};  // the peer's address as text ("-" when unknown)
};

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Reply {
  int status = 200;
  std::string contentType = "text/plain; charset=gbk";
  std::string body;
  std::string log;  // when not empty: why the request was refused or cut, one line for the log
  Headers headers = {};  // sent besides Content-Type
};

// Routes run on several worker threads at once and hold a worker while they run: no shared
// mutable state, no waiting on the network.
using Route = std::function<Reply(const Request&)>;

class Routes {
 public:
  Routes& Add(std::string method, std::string path, Route route);
  Routes& Post(std::string path, Route route) { return Add("POST", std::move(path), std::move(route)); }
  Routes& Get(std::string path, Route route) { return Add("GET", std::move(path), std::move(route)); }

  // nullptr when nothing matches; `pathKnown` then tells a wrong method from an unknown path.
  const Route* Find(std::string_view method, std::string_view path, bool& pathKnown) const;

  // How a request under `prefix` that the transport refuses (no route, wrong method, a body too
  // large) is answered, so that a client of a JSON API gets JSON. The longest prefix wins.
  using Refusal = std::function<Reply(int status, std::string_view why)>;
  Routes& OnRefusal(std::string prefix, Refusal refusal);
  // The refusal of `path`: an empty text body unless a prefix says otherwise.
  Reply Refuse(std::string_view path, int status, std::string_view why) const;

 private:
  std::map<std::string, std::map<std::string, Route, std::less<>>, std::less<>> byPath_;
  std::vector<std::pair<std::string, Refusal>> refusals_;
};

// The query service: POST kServicePath answered by `handler`, GET / a one-line banner (the web
// app takes / over when it is installed). A new path
// is one more Add/Post/Get here (or on the table a caller builds and hands to QueryServer), e.g.
//   routes.Post("/some/tool.asp", [&tool](const Request& r) { return tool.Answer(r.body); });
Routes QueryRoutes(const QueryHandler& handler);

}  // namespace nw::service
