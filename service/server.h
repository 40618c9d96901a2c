#pragma once
// The HTTP transport of the service, on GNU libmicrohttpd: one thread polls every connection with
// epoll, and a request goes to a worker only once it has fully arrived, so a connection that
// sends nothing costs a little memory and never a worker. Every limit below holds before a route
// is called.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "service/routes.h"
#include "text/result.h"

namespace nw::service {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8766;                           // 0: any free port
  std::size_t workers = 4;                   // threads; a route holds one while it runs
  std::size_t maxBody = 64 * 1024;           // bytes of one request body, whatever its framing
  std::size_t maxConnections = 1000;         // open at once; more are closed as they arrive
  // Open at once from one address (behind a proxy: the proxy). A connection over it makes room by
  // closing that address's oldest connection still waiting for its request; near maxConnections the
  // oldest waiting connection of any address goes. A client that sends its request at once (the
  // program, on the same machine as other local processes) is never the one that waits longest.
  std::size_t perClient = 32;
  int backlog = 1024;                        // connections the kernel holds before they are accepted
  std::chrono::seconds idle{1};              // a connection silent this long is closed, first byte included
  std::chrono::seconds requestTime{5};       // a whole request (line, headers, body) must arrive within this
  std::size_t connectionMemory = 32 * 1024;  // request line, headers and read buffer of one connection
  // One line per refused or unanswerable request, at most logBurst lines a second; the lines left
  // out and the connections closed for being slow or to make room are counted in a line each second.
  std::function<void(const std::string&)> log;
  std::size_t logBurst = 20;
};

class QueryServer {
 public:
  QueryServer(Routes routes, ServerOptions options);
  // The query service's routes, with the handler's body limit.
  QueryServer(const QueryHandler& handler, ServerOptions options);
  ~QueryServer();
  QueryServer(const QueryServer&) = delete;
  QueryServer& operator=(const QueryServer&) = delete;

  // Listens and starts serving; an error (unavailable) when the address cannot be used.
  Result<void> Bind();
  int port() const { return port_; }
  // Returns once Stop was called (from another thread).
  void Run();
  bool running() const;
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace nw::service
