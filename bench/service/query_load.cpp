// query-load: sends the poets-of-a-dynasty query to a query service on 127.0.0.1 from several
// threads, a fixed number of times and for at most a fixed time, and reports requests per second
// and latency percentiles.
//   query-load --port P [--threads 4] [--requests 2000] [--seconds 30] [--dynasty 7]
//              [--client keepalive|program] [--idle N]
// keepalive: one kept-alive connection per thread; program: the program's own request routine
// (a new worker thread and connection per request).
// --idle N first opens N connections that send nothing (16 from each of the addresses
// 127.0.0.2, 127.0.0.3, ..., as several silent clients) and times single requests, each on a new
// connection from 127.0.0.1, while they are open.
// --slow N --expensive M --beside S: for S seconds, N connections from 127.0.0.1 send one header
// byte every 0.9 s (reconnecting when closed) and M clients send 5 title searches a second for a
// title that is not there (or --title PATTERN, e.g. %月%), client i from 127.0.0.(1 + i % A) with
// --addresses A (default 1: all from the program's own address); meanwhile the program's request
// routine asks the poets query every 100 ms, and its latencies are reported, with how many
// searches were answered and how many refused (429).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "net/http.h"
#include "net/remote.h"
#include "text/config.h"
#include "text/gbk.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program's key, and the clock it would have after a probe (its second is not 0, so queries
// carry the time-of-day prefix).
std::string Scrambled(std::string_view text) {
  static const std::string key = nw::config::Value("NW_QUERY_KEY");
  return nw::net::ScrambleText(text, key);
}
const nw::DateTime kServerClock{2024, 5, 6, 13, 2, 3};

long Option(const std::map<std::string, std::string>& o, const char* name, long fallback, long min,
            long max) {
  auto it = o.find(name);
  if (it == o.end()) return fallback;
  long v = std::strtol(it->second.c_str(), nullptr, 10);
  return std::clamp(v, min, max);
}

// A connection from `from` that never sends a byte; -1 when it cannot be made.
int SilentConnection(int port, const std::string& from) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{}, to{};
  local.sin_family = to.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Single requests on fresh connections while `idle` silent connections are open. False when a
// request failed.
bool IdleCase(int port, long idle, const std::string& path, const std::string& body) {
  const auto opened = Clock::now();
  std::vector<int> silent;
  for (long i = 0; i < idle; ++i) {
    int fd = SilentConnection(port, "127.0.0." + std::to_string(2 + i / 16));
    if (fd >= 0) silent.push_back(fd);
  }
  std::vector<double> ms;
  long failed = 0;
  for (int i = 0; i < 20; ++i) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(30));
    auto t0 = Clock::now();
    auto res = client.Post(path, body, "application/x-www-form-urlencoded");
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!res || res->status != 200 || res->body.empty()) ++failed;
  }
  const double since = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
  // How many the service had already closed: those were not open during the requests.
  long closed = 0;
  for (int fd : silent) {
    pollfd p{fd, POLLIN, 0};
    char c;
    if (::poll(&p, 1, 0) > 0 && ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0) ++closed;
    ::close(fd);
  }
  std::printf("silent connections: %ld opened (%zu accepted), %ld closed by the service after %.0f ms\n",
              idle, silent.size(), closed, since);
  std::printf("single requests beside them: 20 (failed %ld), ms: p50 %.2f  max %.2f\n", failed,
              Percentile(ms, 50), *std::max_element(ms.begin(), ms.end()));
  return failed == 0;
}

// The program's requests beside slow talkers and expensive searches, all from 127.0.0.1.
// One request on a fresh connection from `from`; the status code, or 0 when none came.
int StatusFrom(int port, const std::string& from, const std::string& request) {
  const int fd = SilentConnection(port, from);
  if (fd < 0) return 0;
  for (std::size_t sent = 0; sent < request.size();) {
    const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string head;
  char buf[512];
  for (pollfd p{fd, POLLIN, 0}; head.size() < 12 && ::poll(&p, 1, 10'000) > 0;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    head.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return head.rfind("HTTP/1.1 ", 0) == 0 && head.size() >= 12 ? std::atoi(head.substr(9, 3).c_str()) : 0;
}

bool BesideCase(int port, long slow, long expensive, long addresses, long seconds, const std::string& address,
                const std::string& body, const std::string& searchBody) {
  std::atomic<bool> done{false};
  std::atomic<long> slowOpened{0}, searches{0}, answered{0}, refused{0};
  std::vector<std::thread> load;
  if (slow > 0) {
    load.emplace_back([&] {
      const std::string head = "POST /shujuku/tavisoftdata.asp HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " +
                               std::string(4000, 'a');
      std::vector<std::pair<int, std::size_t>> conns;  // socket, bytes sent
      while (!done) {
        while (static_cast<long>(conns.size()) < slow) {
          int fd = SilentConnection(port, "127.0.0.1");
          if (fd < 0) break;
          conns.emplace_back(fd, 0);
          ++slowOpened;
        }
        for (auto& [fd, sent] : conns) {
          if (fd < 0) continue;
          if (::send(fd, &head[sent % head.size()], 1, MSG_NOSIGNAL) != 1) {
            ::close(fd);
            fd = -1;
          } else {
            ++sent;
          }
        }
        conns.erase(std::remove_if(conns.begin(), conns.end(), [](auto& c) { return c.first < 0; }), conns.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
      }
      for (auto& c : conns) ::close(c.first);
    });
  }
  const std::string search = "POST /shujuku/tavisoftdata.asp HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                             std::to_string(searchBody.size()) + "\r\n\r\n" + searchBody;
  for (long i = 0; i < expensive; ++i) {
    load.emplace_back([&, port, i] {
      const std::string from = "127.0.0." + std::to_string(1 + i % addresses);
      while (!done) {
        const int status = StatusFrom(port, from, search);
        ++searches;
        if (status == 200) ++answered;
        if (status == 429) ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the load in full swing
  std::vector<double> ms;
  long failed = 0;
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    auto t0 = Clock::now();
    const std::string reply = nw::net::PostWithTimeout(address, body, 10).value_or({});
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (reply.empty()) ++failed;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  done = true;
  for (auto& t : load) t.join();
  std::printf(
      "beside %ld slow talkers (%ld connections opened) and %ld searching clients from %ld addresses (%ld searches: "
      "%ld answered, %ld refused):\n",
      slow, slowOpened.load(), expensive, std::min(addresses, std::max(expensive, 1L)), searches.load(),
      answered.load(), refused.load());
  std::printf("program requests %zu (failed %ld), ms: p50 %.2f  p90 %.2f  max %.2f\n", ms.size(), failed,
              Percentile(ms, 50), Percentile(ms, 90), *std::max_element(ms.begin(), ms.end()));
  return failed == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> o;
  for (int i = 1; i + 1 < argc; i += 2) o[std::string(argv[i]).substr(2)] = argv[i + 1];
  if (!o.count("port")) {
    std::fprintf(stderr,
                 "usage: query-load --port P [--threads N] [--requests N] [--seconds S] "
                 "[--dynasty N] [--client keepalive|program] [--idle N]\n");
    return 2;
  }
  const int port = static_cast<int>(Option(o, "port", 0, 1, 65535));
  const long threads = Option(o, "threads", 4, 1, 64);
  const long total = Option(o, "requests", 2000, 1, 1'000'000);
  const long seconds = Option(o, "seconds", 30, 1, 600);
  const long dynasty = Option(o, "dynasty", 7, 1, 14);
  const bool program = o.count("client") && o["client"] == "program";
  const long idle = Option(o, "idle", 0, 0, 4000);
  const long slow = Option(o, "slow", 0, 0, 4000);
  const long expensive = Option(o, "expensive", 0, 0, 64);
  const long beside = Option(o, "beside", 0, 0, 600);
  const long addresses = Option(o, "addresses", 1, 1, 250);

  // The body the program sends for FillPoets, with a time-of-day prefix.
  const std::string query =
      nw::net::QueryTimestamp(kServerClock) + "select zuo from zuo where  n_id=" + std::to_string(dynasty);
  const std::string body = "AC=" + Scrambled("2") + "&SQL=" + Scrambled(query);
  const std::string path = "/shujuku/tavisoftdata.asp";
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + path;
  const bool idleOk = idle == 0 || IdleCase(port, idle, path, body);
  if (beside > 0) {
    const std::string title = o.count("title") ? o["title"] : "没有这首诗";
    const std::string search =
        nw::net::QueryTimestamp(kServerClock) + "select content from poem where title like '" +
        nw::Utf8ToGbk(title) + "'";
    const std::string searchBody = "AC=" + Scrambled("2") + "&SQL=" + Scrambled(search);
    return BesideCase(port, slow, expensive, addresses, beside, address, body, searchBody) && idleOk ? 0 : 1;
  }

  std::atomic<long> next{0}, failures{0};
  std::atomic<std::size_t> replyBytes{0};
  const auto start = Clock::now();
  const auto stopAt = start + std::chrono::seconds(seconds);
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(threads));
  std::vector<std::thread> pool;
  for (long t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(std::chrono::seconds(10));
      auto& mine = latencies[static_cast<std::size_t>(t)];
      while (next.fetch_add(1) < total && Clock::now() < stopAt) {
        auto t0 = Clock::now();
        std::string reply;
        if (program) {
          reply = nw::net::PostWithTimeout(address, body, 10).value_or({});
        } else if (auto res = client.Post(path, body, "application/x-www-form-urlencoded");
                   res && res->status == 200) {
          reply = res->body;
        }
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (reply.empty()) ++failures;
        replyBytes = reply.size();
      }
    });
  }
  for (auto& th : pool) th.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  if (all.empty()) {
    std::fprintf(stderr, "no request was made\n");
    return 1;
  }
  std::sort(all.begin(), all.end());
  auto pct = [&](double p) { return Percentile(all, p); };
  std::printf("client %s, threads %ld, dynasty %ld, reply %zu bytes\n", program ? "program" : "keepalive",
              threads, dynasty, replyBytes.load());
  std::printf("requests %zu (failed %ld) in %.2f s: %.1f requests/s\n", all.size(), failures.load(), elapsed,
              static_cast<double>(all.size()) / elapsed);
  std::printf("latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", pct(50), pct(90), pct(99), all.back());
  return failures.load() == 0 && idleOk ? 0 : 1;
}
