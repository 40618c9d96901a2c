#include "service/server.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "service/handler.h"
#include "text/datetime.h"

namespace nw::service {
namespace {

// A fixed set of workers with a bounded queue: when the queue is full, the listener waits here
// instead of accepting more, so the kernel's backlog takes the overflow.
class BoundedPool : public httplib::TaskQueue {
 public:
  BoundedPool(std::size_t workers, std::size_t waiting) : limit_(std::max<std::size_t>(waiting, 1)) {
    for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i)
      threads_.emplace_back([this] { Work(); });
  }
  ~BoundedPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::unique_lock lock(mutex_);
    roomy_.wait(lock, [&] { return jobs_.size() < limit_ || stopping_; });
    jobs_.push_back(std::move(fn));
    ready_.notify_one();
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    ready_.notify_all();
    roomy_.notify_all();
    for (auto& t : threads_) t.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty()) return;  // stopping, and nothing left to serve
        fn = std::move(jobs_.front());
        jobs_.pop_front();
        roomy_.notify_one();
      }
      fn();
    }
  }

  std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable ready_, roomy_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace

struct QueryServer::Impl {
  const QueryHandler& handler;
  ServerOptions options;
  httplib::Server server;

  Impl(const QueryHandler& h, ServerOptions o) : handler(h), options(std::move(o)) {}

  void Log(const httplib::Request& req, const std::string& what) const {
    if (!options.log) return;
    std::string line = IsoText(LocalNow()) + " " + req.remote_addr + " " + req.method + " " +
                       req.path.substr(0, 80) + ": " + what;
    // The path and the query text come from the request: a line break or other control byte in
    // them must not start a line of its own in the log.
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    options.log(line);
  }
};

QueryServer::QueryServer(const QueryHandler& handler, ServerOptions options)
    : impl_(std::make_unique<Impl>(handler, std::move(options))) {
  Impl& im = *impl_;
  const std::size_t workers = im.options.workers, waiting = im.options.waiting;
  im.server.new_task_queue = [workers, waiting] { return new BoundedPool(workers, waiting); };
  im.server.set_payload_max_length(handler.limits().maxBody);
  im.server.set_read_timeout(im.options.readTimeout);
  im.server.set_write_timeout(im.options.readTimeout);
  im.server.set_keep_alive_timeout(im.options.keepAlive.count());
  im.server.set_keep_alive_max_count(100);
  // A reply goes out as header and body writes; without this the second waits for a delayed ACK.
  im.server.set_tcp_nodelay(true);

  im.server.Post(kServicePath, [&im](const httplib::Request& req, httplib::Response& res) {
    std::string log;
    std::string reply = im.handler.Handle(req.body, log);
    if (!log.empty()) im.Log(req, log);
    res.set_content(reply, "text/plain; charset=gbk");
  });
  im.server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("NameWorkbench query service\n", "text/plain; charset=utf-8");
  });
  if (im.options.pages)
    im.server.Get(R"(/P20090828/.*)", [&im](const httplib::Request& req, httplib::Response& res) {
      if (auto page = im.options.pages(req.path)) return res.set_content(*page, "text/html; charset=gbk");
      res.status = 404;
    });
  // Refused requests (too large, unknown path, broken) get an empty body and a log line.
  im.server.set_error_handler([&im](const httplib::Request& req, httplib::Response& res) {
    im.Log(req, "refused with status " + std::to_string(res.status));
    res.set_content("", "text/plain");
  });
  im.server.set_exception_handler(
      [&im](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        im.Log(req, "failed inside the handler");
        res.status = 500;
        res.set_content("", "text/plain");
      });
}

QueryServer::~QueryServer() { Stop(); }

bool QueryServer::Bind(std::string& error) {
  Impl& im = *impl_;
  if (im.options.port == 0) {
    port_ = im.server.bind_to_any_port(im.options.host);
    if (port_ <= 0) {
      error = "cannot listen on " + im.options.host;
      return false;
    }
    return true;
  }
  if (!im.server.bind_to_port(im.options.host, im.options.port)) {
    error = "cannot listen on " + im.options.host + ":" + std::to_string(im.options.port);
    return false;
  }
  port_ = im.options.port;
  return true;
}

void QueryServer::Run() { impl_->server.listen_after_bind(); }

bool QueryServer::running() const { return impl_->server.is_running(); }

void QueryServer::Stop() {
  if (impl_) impl_->server.stop();
}

}  // namespace nw::service
