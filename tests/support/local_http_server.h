#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests that must see the request exactly as it arrived
// (header order included) or control the reply byte for byte, its timing, and redirects.
// One request per connection, each on its own thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nw::test {

class LocalHttpServer {
 public:
  struct Request {
    std::string head;    // request line and header lines, each ended by CR LF, without the blank line
    std::string method;  // "POST"
    std::string target;  // "/path?query"
    std::string body;
  };

  // What a handler can do while it answers.
  class Exchange {
   public:
    // Waits up to `limit` for the client to close its end; true when it did.
    bool WaitForClientClose(std::chrono::milliseconds limit);

   private:
    friend class LocalHttpServer;
    int fd_ = -1;
  };

  // Returns the whole raw response. The default answers 200 with the body "ok".
  using Handler = std::function<std::string(const Request&, Exchange&)>;

  explicit LocalHttpServer(Handler handler = {});
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string base() const;
  // Every request received so far, in arrival order.
  std::vector<Request> requests() const;

  // A complete response with Content-Length and Connection: close.
  static std::string Response(int status, const std::string& body, const std::string& extraHeaders = {});
  static std::string Redirect(int status, const std::string& location);

 private:
  void Accept();
  void Serve(int fd);

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace nw::test
