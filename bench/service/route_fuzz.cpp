// route-fuzz: sends mutated requests to every route of a query service on 127.0.0.1, a fixed
// number of them and for at most a fixed time, and checks after each batch that the service still
// answers. Meant to run against a sanitizer build (scripts/fuzz_service.sh).
//   route-fuzz --port P [--requests 100000] [--seconds 600] [--threads 4] [--seed 1]
// Each request starts from a well-formed one (the query shapes with their literals and numbers,
// every fortune form, the source lookup, the knowledge pages) and is changed at one or more
// levels: the query text before it is scrambled, the form body, the path, the headers and the
// framing (lengths, chunks, both, neither). Exit status 0 when the service answered throughout.
#include <arpa/inet.h>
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
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/extract.h"
#include "net/remote.h"
#include "service/knowledge/knowledge_site.h"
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

struct Seed {
  std::string method, path, body;
  bool query = false;  // the body is a scrambled query form: mutate the query text itself
  std::string plain;   // that query text (GBK)
};

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  const std::string q = "/shujuku/tavisoftdata.asp";
  for (const std::string& text :
       {std::string("select zuo from zuo where  n_id=6"), std::string("select z_id from zuo where  n_id=2"),
        std::string("select title from poem where id1= 6 and  id2= 10"),
        "select content from poem where  title like '%" + nw::Utf8ToGbk("静夜思") + "%'",
        "select content from poem where title like '" + nw::Utf8ToGbk("静夜思") + "'",
        std::string("select zhuangtai from sys where gongneng='gonggao3'"),
        "select content from poem where title='" + nw::Utf8ToGbk("静夜思") + "' and id1=6 and id2=10"})
    seeds.push_back({"POST", q, "", true, text});
  seeds.push_back({"POST", q, "AC=" + Scrambled("3"), false, ""});
  const std::string li = nw::net::PercentEncode(nw::Utf8ToGbk("李")),
                    ming = nw::net::PercentEncode(nw::Utf8ToGbk("明月"));
  const std::string form = "xing=" + li + "&ming=" + ming + "&word=13800138000&yue=5&nn=28&p1=1&p2=2&p3=3&p4=4&p5=5&p6=6"
                           "&mqname=" + ming + "&zwdm=1&yingcz=2&cipaiid=1&poemC_type=7&Submit1=1";
  for (const char* page : {"/name2.php", "/yuce/snsn.asp", "/yuce/hmjx.asp", "/yuce/zwsm.asp", "/xuexing/index.asp",
                           "/starpd/index.asp", "/shengxiaopeidui.asp", "/baiduapp/cts.php"})
    seeds.push_back({"POST", page, form, false, ""});
  seeds.push_back({"POST", "/shici/source", "明月", false, ""});
  seeds.push_back({"GET", "/", "", false, ""});
  const std::vector<std::string> paths = nw::service::KnowledgeSite::Builtin().Paths();
  for (std::size_t i = 0; i < paths.size(); i += std::max<std::size_t>(1, paths.size() / 300))
    seeds.push_back({"GET", paths[i], "", false, ""});
  return seeds;
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : rng_(seed) {}
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

  // A few byte-level changes, with pieces that mean something to a parser.
  std::string Bytes(std::string s) {
    static const char* pieces[] = {"'",  "''", "%", "_", "%00", "%25", "%ZZ", "&", "=", "+", "\xB0", "\xA1\xA1",
                                   "9999999999999999999999", "-1", "0", " or 1=1", ";", "--", "\r\n", "\0",
                                   "<script>", "&AC=", "&SQL=", "\xFF\xFF", "..", "/"};
    const std::size_t rounds = 1 + Below(4);
    for (std::size_t r = 0; r < rounds; ++r) {
      const std::size_t at = Below(s.size() + 1);
      switch (Below(6)) {
        case 0:
          if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
          break;
        case 1:
          s.insert(at, pieces[Below(std::size(pieces))]);
          break;
        case 2:
          s.erase(at, Below(8));
          break;
        case 3:
          s.insert(at, std::string(Below(2) ? Below(300) : Below(70'000), static_cast<char>('0' + Below(10))));
          break;
        case 4:
          s = s.substr(0, at);
          break;
        default:
          s.insert(at, s.substr(Below(s.size() + 1), Below(40)));
      }
    }
    return s;
  }

  std::string Request(const Seed& seed) {
    std::string method = seed.method, path = seed.path, body = seed.body;
    if (seed.query) {
      const std::string text = OneIn(3) ? seed.plain : Bytes(seed.plain);
      body = "AC=" + Scrambled(OneIn(20) ? "2x" : "2") + "&SQL=" +
             Scrambled(OneIn(2) ? nw::net::QueryTimestamp(kServerClock) + text : text);
    }
    if (OneIn(2)) body = Bytes(body);
    if (OneIn(5)) path = Bytes(path);
    if (OneIn(30)) method = std::vector<std::string>{"PUT", "DELETE", "HEAD", "OPTIONS", "G\x01T", ""}[Below(6)];
    if (OneIn(10)) method = method == "GET" ? "POST" : "GET";
    std::string head = method + " " + path + (OneIn(40) ? " HTTP/1.0" : " HTTP/1.1") + "\r\nHost: 127.0.0.1\r\n";
    if (!OneIn(3)) head += "Connection: close\r\n";
    if (OneIn(20)) head += "Content-Encoding: gzip\r\n";
    if (OneIn(20)) head += "X-" + std::string(Below(40'000), 'h') + ": 1\r\n";
    if (OneIn(20)) head += "Expect: 100-continue\r\n";
    std::string framed;
    switch (Below(10)) {
      case 0: {  // chunks, sometimes with a wrong size or no end
        std::size_t off = 0;
        while (off < body.size()) {
          const std::size_t n = std::min(body.size() - off, 1 + Below(64));
          char size[32];
          std::snprintf(size, sizeof size, "%zx", OneIn(15) ? n + Below(5) : n);
          framed += std::string(size) + (OneIn(30) ? ";ext=1" : "") + "\r\n" + body.substr(off, n) + "\r\n";
          off += n;
        }
        if (!OneIn(10)) framed += "0\r\n\r\n";
        head += "Transfer-Encoding: chunked\r\n";
        if (OneIn(4)) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        break;
      }
      case 1:  // two lengths
        head += "Content-Length: " + std::to_string(Below(body.size() + 1)) + "\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n";
        framed = body;
        break;
      case 2: {  // a strange length
        static const char* lengths[] = {"-1", "1e3", "0x10", "99999999999999999999999", " 5", "5 ", "", "+5"};
        head += std::string("Content-Length: ") + lengths[Below(std::size(lengths))] + "\r\n";
        framed = body;
        break;
      }
      case 3:  // no length
        framed = body;
        break;
      default:
        head += "Content-Length: " + std::to_string(OneIn(10) ? Below(body.size() + 10) : body.size()) + "\r\n";
        framed = body;
    }
    std::string request = head + "\r\n" + framed;
    if (OneIn(25)) request = Bytes(request);
    return request;
  }

 private:
  std::mt19937 rng_;
};

// Whether `got` holds a whole final response (headers and as many body bytes as announced).
bool Complete(const std::string& got) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = got.find("\r\n\r\n", from);
    if (end == std::string::npos) return false;
    if (got.compare(from, 12, "HTTP/1.1 100") == 0) {
      from = end + 4;
      continue;
    }
    const std::size_t at = got.find("Content-Length: ", from);
    if (at == std::string::npos || at > end) return false;
    return got.size() >= end + 4 + std::strtoul(got.c_str() + at + 16, nullptr, 10);
  }
}

// Sends `request` on a new connection and reads what comes back for at most `wait`; false when
// the service could not be reached at all.
bool Exchange(int port, const std::string& request, std::chrono::milliseconds wait, std::string& status) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return false;
  }
  timeval t{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
  for (std::size_t off = 0; off < request.size();) {
    const ssize_t n = ::send(fd, request.data() + off, request.size() - off, MSG_NOSIGNAL);
    if (n <= 0) break;
    off += static_cast<std::size_t>(n);
  }
  std::string got;
  const auto end = Clock::now() + wait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
    if (Complete(got)) break;  // a kept-alive connection: no need to wait for its end
  }
  ::close(fd);
  std::size_t last = got.rfind("HTTP/1.");  // after a 100 Continue, the final status
  if (last != std::string::npos && got.compare(last, 12, "HTTP/1.1 100") == 0 && last > 0) last = got.find("HTTP/1.");
  status = last != std::string::npos && got.size() >= last + 12 ? got.substr(last + 9, 3) : "none";
  return true;
}

long Option(const std::map<std::string, std::string>& o, const char* name, long fallback, long min, long max) {
  auto it = o.find(name);
  return it == o.end() ? fallback : std::clamp(std::strtol(it->second.c_str(), nullptr, 10), min, max);
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> o;
  for (int i = 1; i + 1 < argc; i += 2) o[std::string(argv[i]).substr(2)] = argv[i + 1];
  if (!o.count("port")) {
    std::fprintf(stderr, "usage: route-fuzz --port P [--requests N] [--seconds S] [--threads N] [--seed N]\n");
    return 2;
  }
  const int port = static_cast<int>(Option(o, "port", 0, 1, 65535));
  const long total = Option(o, "requests", 100'000, 1, 10'000'000);
  const long seconds = Option(o, "seconds", 600, 1, 3600);
  const long threads = Option(o, "threads", 4, 1, 32);
  const long seed = Option(o, "seed", 1, 0, 1'000'000'000);
  const std::vector<Seed> seeds = Seeds();

  std::atomic<long> next{0}, unreachable{0};
  std::mutex statsMutex;
  std::map<std::string, long> statuses;
  const auto start = Clock::now(), stopAt = start + std::chrono::seconds(seconds);
  std::vector<std::thread> pool;
  for (long t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      Mutator m(static_cast<unsigned>(seed * 1000 + t));
      std::map<std::string, long> mine;
      long n;
      while ((n = next.fetch_add(1)) < total && Clock::now() < stopAt && unreachable < 10) {
        const Seed& s = seeds[m.Below(seeds.size())];
        std::string status;
        if (!Exchange(port, m.Request(s), std::chrono::milliseconds(200), status)) {
          ++unreachable;
          continue;
        }
        ++mine[status];
      }
      std::lock_guard lock(statsMutex);
      for (const auto& [k, v] : mine) statuses[k] += v;
    });
  }
  for (auto& th : pool) th.join();
  long sent = 0;
  for (const auto& [k, v] : statuses) sent += v;
  // Still well: a plain request is answered.
  std::string status;
  const bool alive = Exchange(port, "GET / HTTP/1.0\r\n\r\n", std::chrono::milliseconds(2000), status) &&
                     status == "200";
  std::printf("requests %ld in %.1f s over %zu seeds, by status:", sent,
              std::chrono::duration<double>(Clock::now() - start).count(), seeds.size());
  for (const auto& [k, v] : statuses) std::printf(" %s %ld", k.c_str(), v);
  std::printf("\nunreachable %ld, service %s at the end\n", unreachable.load(), alive ? "answering" : "NOT answering");
  return alive && unreachable == 0 ? 0 : 1;
}
