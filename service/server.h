#pragma once
// The HTTP transport of the query service: POST /shujuku/tavisoftdata.asp to a QueryHandler.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nw::service {

class QueryHandler;

inline constexpr const char* kServicePath = "/shujuku/tavisoftdata.asp";

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8766;           // 0: any free port
  std::size_t workers = 4;   // connections served at once
  std::size_t waiting = 64;  // accepted connections waiting for a worker; beyond that the
                             // listener stops accepting until one is free
  std::chrono::seconds readTimeout{5};
  std::chrono::seconds keepAlive{2};
  // One line per refused or unanswerable request.
  std::function<void(const std::string&)> log;
  // GET pages beside the query path (the knowledge site): the page for a path, or nothing.
  std::function<std::optional<std::string>(std::string_view)> pages;
};

class QueryServer {
 public:
  QueryServer(const QueryHandler& handler, ServerOptions options);
  ~QueryServer();
  QueryServer(const QueryServer&) = delete;
  QueryServer& operator=(const QueryServer&) = delete;

  // Binds the listening socket; false with `error` when the address cannot be used.
  bool Bind(std::string& error);
  int port() const { return port_; }
  // Serves until Stop (from another thread).
  void Run();
  bool running() const;
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace nw::service
