#include "service/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "service/handler.h"
#include "text/datetime.h"

namespace nw::service {
namespace {

using Clock = std::chrono::steady_clock;

// One request in flight: its route, the body read so far, and the reply once a worker made it.
struct Exchange {
  const Route* route = nullptr;
  std::string method, path, body, client;
  QueryArgs query;
  Reply reply;
  bool answered = false;
};

// The threads that run routes. Connections are read and written by the library's one polling
// thread; a request joins this queue only once it has fully arrived, so no worker ever waits on
// a client, and a long reply on one connection does not hold up another.
class Workers {
 public:
  explicit Workers(std::size_t n) {
    for (std::size_t i = 0; i < std::max<std::size_t>(n, 1); ++i) threads_.emplace_back([this] { Work(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void Submit(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

std::string ClientAddress(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return "-";
  const sockaddr* sa = info->client_addr;
  socklen_t len = sa->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  char host[NI_MAXHOST];
  if (getnameinfo(sa, len, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return "-";
  return host;
}

MHD_Result CollectArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
  static_cast<QueryArgs*>(cls)->emplace_back(key ? key : "", value ? value : "");
  return MHD_YES;
}

// A line of the log never holds a line break or other control byte, whatever the client sent.
std::string OneLine(std::string line) {
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return line;
}

// One open connection, as the admission and deadline rules see it.
struct Peer;
using Peers = std::list<Peer>;
struct Peer {
  int fd = -1;
  std::string address;
  Clock::time_point since;  // when it began waiting for its current request
  bool waiting = true;      // its request is still arriving (not being answered)
  bool closing = false;     // shut down here; the library ends it on its next look
  Peers::iterator self;
};

// Counts of what the log tells once a second instead of line by line.
struct Tally {
  std::size_t leftOut = 0, slow = 0, madeRoom = 0, crowded = 0;
  bool empty() const { return leftOut + slow + madeRoom + crowded == 0; }
};

// The framing headers of a request, counted: one length, one transfer encoding at most.
struct Framing {
  int lengths = 0, encodings = 0;
  static MHD_Result Count(void* cls, MHD_ValueKind, const char* key, const char*) {
    auto& f = *static_cast<Framing*>(cls);
    if (strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) ++f.lengths;
    if (strcasecmp(key, MHD_HTTP_HEADER_TRANSFER_ENCODING) == 0) ++f.encodings;
    return MHD_YES;
  }
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %HH sequences of a path decoded in place, except %00: a path with a zero byte in it would end
// early for every reader of C strings (and match a shorter route), so it stays as written and
// matches nothing.
size_t Unescape(void*, MHD_Connection*, char* s) {
  char* out = s;
  for (const char* in = s; *in;) {
    const int hi = in[0] == '%' ? HexValue(in[1]) : -1;
    const int lo = hi >= 0 ? HexValue(in[2]) : -1;
    if (lo >= 0 && (hi | lo) != 0) {
      *out++ = static_cast<char>(hi * 16 + lo);
      in += 3;
    } else {
      *out++ = *in++;
    }
  }
  *out = '\0';
  return static_cast<size_t>(out - s);
}

}  // namespace

struct QueryServer::Impl {
  Routes routes;
  ServerOptions options;
  Workers workers;
  MHD_Daemon* daemon = nullptr;
  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  // Requests handed to the workers and not yet given back; none may be out when the library stops.
  std::condition_variable settled;
  std::size_t handedOut = 0;
  std::thread sweeper;

  // Open connections, oldest first, and how many of them each address holds (those being shut
  // down not counted).
  std::mutex peersMutex;
  Peers peers;
  std::unordered_map<std::string, std::size_t> openFrom;
  std::size_t open = 0;

  mutable std::mutex logMutex;
  mutable Clock::time_point logSecond{};
  mutable std::size_t linesThisSecond = 0;
  mutable Tally tally;

  Impl(Routes r, ServerOptions o) : routes(std::move(r)), options(std::move(o)), workers(options.workers) {}

  // A line of the log, unless this second has had its share.
  void Emit(const std::string& line) const {
    if (!options.log) return;
    std::lock_guard lock(logMutex);
    const auto now = Clock::now();
    if (now - logSecond >= std::chrono::seconds(1)) {
      logSecond = now;
      linesThisSecond = 0;
    }
    if (linesThisSecond < options.logBurst) {
      ++linesThisSecond;
      options.log(line);
    } else {
      ++tally.leftOut;
    }
  }

  void Count(std::size_t Tally::*what) const {
    std::lock_guard lock(logMutex);
    ++(tally.*what);
  }

  // The counts of the last second in one line.
  void LogTally() const {
    Tally t;
    {
      std::lock_guard lock(logMutex);
      std::swap(t, tally);
    }
    if (t.empty() || !options.log) return;
    std::string line = IsoText(LocalNow()) + " transport: in the last second";
    if (t.slow)
      line += ", " + std::to_string(t.slow) + " connections closed for not sending a whole request within " +
              std::to_string(options.requestTime.count()) + " s";
    if (t.madeRoom)
      line += ", " + std::to_string(t.madeRoom) + " waiting connections closed to make room for newer ones";
    if (t.crowded)
      line += ", " + std::to_string(t.crowded) + " connections refused from an address with " +
              std::to_string(options.perClient) + " busy";
    if (t.leftOut) line += ", " + std::to_string(t.leftOut) + " log lines left out";
    std::lock_guard lock(logMutex);
    options.log(line);
  }

  void Log(MHD_Connection* c, std::string_view method, std::string_view path, const std::string& what) const {
    Emit(OneLine(IsoText(LocalNow()) + " " + ClientAddress(c) + " " + std::string(method) + " " +
                 std::string(path.substr(0, 80)) + ": " + what));
  }

  // Shuts a connection's socket down; the library sees it end and closes it. Called with
  // peersMutex held, so the connection (and its socket) is still open.
  void CloseLocked(Peer& p) {
    if (p.closing) return;
    ::shutdown(p.fd, SHUT_RDWR);
    p.closing = true;
    if (--openFrom[p.address] == 0) openFrom.erase(p.address);
    --open;
  }

  // The connection of `address` (any when empty) that has waited longest for its request.
  Peer* OldestWaitingLocked(const std::string& address, const Peer* besides) {
    for (Peer& p : peers)
      if (&p != besides && p.waiting && !p.closing && (address.empty() || p.address == address)) return &p;
    return nullptr;
  }

  static void Notify(void* cls, MHD_Connection* c, void** context, MHD_ConnectionNotificationCode code) {
    Impl& im = *static_cast<Impl*>(cls);
    std::lock_guard lock(im.peersMutex);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      const MHD_ConnectionInfo* fd = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
      Peer& p = im.peers.emplace_back();
      p.self = std::prev(im.peers.end());
      p.fd = fd ? fd->connect_fd : -1;
      p.address = ClientAddress(c);
      p.since = Clock::now();
      *context = &p;
      ++im.openFrom[p.address];
      ++im.open;
      const std::size_t perClient = im.options.perClient;
      if (perClient > 0 && im.openFrom[p.address] > perClient) {
        if (Peer* oldest = im.OldestWaitingLocked(p.address, &p)) {
          im.CloseLocked(*oldest);
          im.Count(&Tally::madeRoom);
        } else {
          im.CloseLocked(p);
          im.Count(&Tally::crowded);
        }
      }
      // Near the limit, the longest wait of all makes room, so the library never has to turn a
      // newcomer away while slow talkers hold every place.
      const std::size_t reserve = im.options.maxConnections / 16;
      if (!p.closing && im.open + reserve > im.options.maxConnections) {
        if (Peer* oldest = im.OldestWaitingLocked("", &p)) {
          im.CloseLocked(*oldest);
          im.Count(&Tally::madeRoom);
        }
      }
    } else if (code == MHD_CONNECTION_NOTIFY_CLOSED && *context) {
      Peer& p = *static_cast<Peer*>(*context);
      if (!p.closing) {
        if (--im.openFrom[p.address] == 0) im.openFrom.erase(p.address);
        --im.open;
      }
      im.peers.erase(p.self);
      *context = nullptr;
    }
  }

  // Whether a connection's request is still arriving (the deadline runs) or being answered.
  void SetWaiting(MHD_Connection* c, bool waiting) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    if (!info || !info->socket_context) return;
    std::lock_guard lock(peersMutex);
    auto& p = *static_cast<Peer*>(info->socket_context);
    p.waiting = waiting;
    p.since = Clock::now();
  }

  // Every fifth of a second: ends the connections whose request is late; once a second: the tally.
  void Sweep() {
    std::unique_lock lock(mutex);
    auto nextTally = Clock::now() + std::chrono::seconds(1);
    while (!stopped.wait_for(lock, std::chrono::milliseconds(200), [&] { return stopping; })) {
      const auto now = Clock::now();
      {
        std::lock_guard peersLock(peersMutex);
        for (Peer& p : peers)
          if (p.waiting && !p.closing && now - p.since > options.requestTime) {
            CloseLocked(p);
            Count(&Tally::slow);
          }
      }
      if (now >= nextTally) {
        nextTally = now + std::chrono::seconds(1);
        lock.unlock();
        LogTally();
        lock.lock();
      }
    }
  }

  // What the library itself refused (a malformed length, too many connections), without the
  // markup of its error pages.
  static void LogTransport(void* cls, const char* format, va_list args) {
    const Impl& im = *static_cast<const Impl*>(cls);
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string what(text);
    if (std::size_t markup = what.find('<'); markup != std::string::npos) what.resize(markup);
    while (!what.empty() && std::strchr(" ('\n", what.back())) what.pop_back();
    im.Emit(OneLine(IsoText(LocalNow()) + " transport: " + what));
  }

  static MHD_Result Send(MHD_Connection* c, const Reply& reply, bool close) {
    const std::string& body = reply.body;
    MHD_Response* r =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
    for (const auto& [name, value] : reply.headers) MHD_add_response_header(r, name.c_str(), value.c_str());
    // A refused request may have a body on its way that is never read: end the connection.
    if (close) MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
    MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(reply.status), r);
    MHD_destroy_response(r);
    return ok;
  }

  MHD_Result Refuse(MHD_Connection* c, const char* method, const char* url, int status,
                    const std::string& why) const {
    Log(c, method, url, "refused with status " + std::to_string(status) + ": " + why);
    return Send(c, routes.Refuse(url, status, why), true);
  }

  // First call: the request line and headers only. Everything that can be told from them is
  // refused here, before a byte of the body is read.
  MHD_Result Start(MHD_Connection* c, const char* method, const char* url, Exchange& ex) const {
    bool pathKnown = false;
    ex.route = routes.Find(method, url, pathKnown);
    if (!ex.route) return Refuse(c, method, url, pathKnown ? 405 : 404, "no such route");
    MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, &CollectArgument, &ex.query);
    auto header = [c](const char* name) { return MHD_lookup_connection_value(c, MHD_HEADER_KIND, name); };
    // One length, and never a length beside chunks: two readers of the framing (a proxy and this
    // service) could disagree on where this request ends and the next one begins.
    Framing framing;
    MHD_get_connection_values(c, MHD_HEADER_KIND, &Framing::Count, &framing);
    if (framing.lengths > 1) return Refuse(c, method, url, 400, "more than one Content-Length");
    if (framing.encodings > 1) return Refuse(c, method, url, 400, "more than one Transfer-Encoding");
    if (framing.lengths > 0 && framing.encodings > 0)
      return Refuse(c, method, url, 400, "Content-Length with Transfer-Encoding");
    // Nothing is ever inflated: a small compressed body can stand for gigabytes.
    if (header(MHD_HTTP_HEADER_CONTENT_ENCODING)) return Refuse(c, method, url, 415, "compressed body");
    const char* te = header(MHD_HTTP_HEADER_TRANSFER_ENCODING);
    if (te && strcasecmp(te, "chunked") != 0) return Refuse(c, method, url, 501, "transfer encoding");
    const char* length = header(MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (length && !te) {
      // The library has checked it is a plain decimal number that fits in 64 bits.
      unsigned long long n = std::strtoull(length, nullptr, 10);
      if (n > options.maxBody)
        return Refuse(c, method, url, 413, "body of " + std::to_string(n) + " bytes announced");
    }
    // Without a length or chunks a request has no body, and what follows would be read as the
    // next request.
    if (!te && !length && std::strcmp(method, "POST") == 0)
      return Refuse(c, method, url, 411, "body without a length");
    return MHD_YES;
  }

  static MHD_Result Answer(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                           const char* data, size_t* size, void** state) {
    Impl& im = *static_cast<Impl*>(cls);
    auto* ex = static_cast<Exchange*>(*state);
    if (!ex) {
      ex = new Exchange;
      *state = ex;
      return im.Start(c, method, url, *ex);
    }
    if (*size > 0) {
      if (*size > im.options.maxBody - ex->body.size()) {
        // Mid-body no status can be sent any more: the connection is dropped.
        im.Log(c, method, url,
               "body over " + std::to_string(im.options.maxBody) + " bytes, connection closed");
        return MHD_NO;
      }
      ex->body.append(data, *size);
      *size = 0;
      return MHD_YES;
    }
    // The whole request is here: a worker answers it while the connection rests.
    if (!ex->answered && im.HandOut()) {
      ex->method = method;
      ex->path = url;
      ex->client = ClientAddress(c);
      im.SetWaiting(c, false);
      MHD_suspend_connection(c);
      im.workers.Submit([&im, c, ex] {
        ex->reply = Run(*ex);
        ex->answered = true;
        MHD_resume_connection(c);  // the library calls Answer again, and the reply goes out
        im.GiveBack();
      });
      return MHD_YES;
    }
    if (!ex->answered) {  // stopping: answered here
      ex->reply = Run(*ex);
      ex->answered = true;
    }
    if (!ex->reply.log.empty()) im.Log(c, method, url, ex->reply.log);
    return Send(c, ex->reply, false);
  }

  static Reply Run(const Exchange& ex) {
    try {
      return (*ex.route)(Request{ex.method, ex.path, ex.body, ex.query, ex.client});
    } catch (...) {
      return Reply{500, "text/plain", "", "failed inside the handler"};
    }
  }

  bool HandOut() {
    std::lock_guard lock(mutex);
    if (stopping) return false;
    ++handedOut;
    return true;
  }
  void GiveBack() {
    {
      std::lock_guard lock(mutex);
      --handedOut;
    }
    settled.notify_all();
  }

  // A request is done: the next one on the same connection has its own deadline.
  static void Completed(void* cls, MHD_Connection* c, void** state, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*state);
    *state = nullptr;
    static_cast<Impl*>(cls)->SetWaiting(c, true);
  }
};

QueryServer::QueryServer(Routes routes, ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(routes), std::move(options))) {}

QueryServer::QueryServer(const QueryHandler& handler, ServerOptions options)
    : QueryServer(QueryRoutes(handler), [&] {
        options.maxBody = handler.limits().maxBody;
        return std::move(options);
      }()) {}

QueryServer::~QueryServer() { Stop(); }

Result<void> QueryServer::Bind() {
  Impl& im = *impl_;
  const ServerOptions& o = im.options;
  const std::string where = o.host + ":" + std::to_string(o.port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (int rc = getaddrinfo(o.host.c_str(), std::to_string(o.port).c_str(), &hints, &found); rc != 0) {
    return Error{"cannot listen on " + where + ": " + gai_strerror(rc), ErrorKind::kUnavailable};
  }
  int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int yes = 1;
  bool ok = fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
            ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, o.backlog) == 0;
  freeaddrinfo(found);
  sockaddr_storage bound{};
  socklen_t len = sizeof bound;
  if (ok) ok = ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) == 0;
  if (!ok) {
    Error failed{"cannot listen on " + where + ": " + std::strerror(errno), ErrorKind::kUnavailable};
    if (fd >= 0) ::close(fd);
    return failed;
  }
  port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                            : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);

  const unsigned flags =
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
  im.daemon =
      MHD_start_daemon(flags, 0, nullptr, nullptr, &Impl::Answer, &im,
                       // The logger must come first to hear about the options that follow.
                       MHD_OPTION_EXTERNAL_LOGGER, &Impl::LogTransport, &im,                         //
                       MHD_OPTION_LISTEN_SOCKET, fd,                                                 //
                       MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(o.maxConnections),         //
                       MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(o.idle.count()),         //
                       MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(o.connectionMemory),  //
                       MHD_OPTION_NOTIFY_COMPLETED, &Impl::Completed, &im,                           //
                       MHD_OPTION_NOTIFY_CONNECTION, &Impl::Notify, &im,                             //
                       MHD_OPTION_UNESCAPE_CALLBACK, &Unescape, nullptr,                             //
                       MHD_OPTION_END);
  if (!im.daemon) {
    ::close(fd);
    return Error{"cannot serve on " + where, ErrorKind::kUnavailable};
  }
  im.sweeper = std::thread([&im] { im.Sweep(); });
  return {};
}

void QueryServer::Run() {
  Impl& im = *impl_;
  std::unique_lock lock(im.mutex);
  im.stopped.wait(lock, [&] { return im.stopping || !im.daemon; });
}

bool QueryServer::running() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->daemon && !impl_->stopping;
}

void QueryServer::Stop() {
  Impl& im = *impl_;
  MHD_Daemon* daemon = nullptr;
  {
    std::unique_lock lock(im.mutex);
    im.stopping = true;
    im.settled.wait(lock, [&] { return im.handedOut == 0; });
    daemon = std::exchange(im.daemon, nullptr);
  }
  im.stopped.notify_all();
  if (im.sweeper.joinable()) im.sweeper.join();
  // Waits for the routes running now; closes the listening socket and every connection.
  if (daemon) MHD_stop_daemon(daemon);
}

}  // namespace nw::service
