// The query-service executable against hostile clients, at the socket level: bodies in every
// framing and encoding, bad lengths, silent and crowding connections.
#include <arpa/inet.h>
#include <brotli/encode.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "net/http.h"
#include "net/remote.h"
#include "service/routes.h"
#include "tests/service/service_fixture.h"
#include "text/gbk.h"

// The process environment, declared here by hand and passed to posix_spawn so the child sees the
// same variables as the test.
extern char** environ;

namespace nw::service {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// query-service as a child process on a free loopback port, its log in a file.
class ServiceProcess {
 public:
  // Starts the service with port 0 so the kernel picks a free port, then learns that port from the
  // child's first stdout line. If pipe or spawn fails, port_ stays 0 and the tests'
  // ASSERT_GT(port, 0) stops them.
  ServiceProcess(const std::filesystem::path& db, const std::filesystem::path& log,
                 std::vector<std::string> extra = {}) {
    const std::string exe = (nw::test::BinaryDir() / "bin" / "query-service").string();
    // The argv pointers below point into these strings, so args must outlive the posix_spawn call.
    std::vector<std::string> args = {exe, "--listen", "127.0.0.1:0", "--db", db.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // stderr goes to the log file and is truncated on each start, so a test that starts a second
    // service loses the first one's log.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // On failure pid_ is reset to 0, so the destructor neither signals nor waits on a process that
    // was never started.
    if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Blocks until the child writes a newline or the pipe ends; once the parent has closed its
    // write end, a child that exits early gives EOF and leaves the port at 0.
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(out[0]);
    if (auto at = line.find("127.0.0.1:"); at != std::string::npos) port_ = std::stoi(line.substr(at + 10));
  }
  // SIGTERM followed by waitpid reaps the child, so the port and database are released before the
  // next test starts its own service.
  ~ServiceProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  int port() const { return port_; }
  // The base URL handed to net::ServiceProbe; the path segment is used as it stands.
  std::string folder() const { return "http://127.0.0.1:" + std::to_string(port_) + "/shujuku/"; }
  // Peak resident memory so far, in kB.
  long PeakKb() const {
    // VmHWM is the kernel's high-water mark of resident memory, so comparing two readings shows
    // whether any handling since the first one raised the peak.
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    // -1 means the status file could not be read or has no such line, for example once the process
    // is gone.
    return -1;
  }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

// A connection to the service from `from` (any 127/8 address is this machine; a second address
// is a second client).
int Connect(int port, const char* from = "127.0.0.1") {
  // The socket's fd is not checked here; a failed socket() makes bind fail, and the function then
  // returns -1.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Binding to `from` with port 0 fixes the source address, which is how the service tells clients
  // apart, while the kernel picks the source port.
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A 5 s send timeout bounds every blocking send, so SendAll returns instead of hanging when the
  // service stops reading without closing.
  timeval wait{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends what it can: the service may close the connection halfway.
void SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE that
    // would kill the test process.
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

// What the service sends until it closes the connection or `limit` passes.
std::string ReadUntilClosed(int fd, std::chrono::milliseconds limit) {
  std::string got;
  const auto end = Clock::now() + limit;
  for (;;) {
    // The remaining time is recomputed on each pass, so the whole read is bounded by `limit`, not
    // each recv.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    // Returns what has arrived so far on timeout or poll error; a caller treats an empty result as
    // no answer.
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return got;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // 0 is the peer's orderly close and -1 a reset or error; both end the read.
    if (n <= 0) return got;
    got.append(buf, static_cast<std::size_t>(n));
  }
}

// True when the service has closed the connection (no byte arrives, the stream ends).
bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
  pollfd p{fd, POLLIN, 0};
  // With 0ms the poll only looks at the current state. A silent, still-open connection is not
  // readable, so the result is false.
  if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return false;
  char c;
  // MSG_DONTWAIT keeps this from blocking; a received byte means the connection is open, while EOF
  // or an error counts as closed.
  return ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

// Builds a gzip stream of `zeros` zero bytes, rounded up to whole 1 MiB blocks: 16 MiB gives 16
// passes, and the last one finishes the stream.
std::string Deflated(std::size_t zeros) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // +16: gzip framing
  // The zeros are fed as whole 1 MiB blocks, and compressed output is drained through a 64 KiB
  // buffer.
  std::string in(1 << 20, '\0'), out, buf(1 << 16, '\0');
  for (std::size_t sent = 0; sent < zeros; sent += in.size()) {
    z.next_in = reinterpret_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    int flush = sent + in.size() >= zeros ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buf.data());
      z.avail_out = static_cast<uInt>(buf.size());
      deflate(&z, flush);
      out.append(buf.data(), buf.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

// The same zero payload as Brotli; quality 1 keeps encoding fast, and LGWIN 24 allows a 16 MiB
// window.
std::string Brotli(std::size_t zeros) {
  BrotliEncoderState* s = BrotliEncoderCreateInstance(nullptr, nullptr, nullptr);
  BrotliEncoderSetParameter(s, BROTLI_PARAM_QUALITY, 1);
  BrotliEncoderSetParameter(s, BROTLI_PARAM_LGWIN, 24);
  std::string in(1 << 20, '\0'), out;
  for (std::size_t sent = 0; sent < zeros; sent += in.size()) {
    const auto* next = reinterpret_cast<const uint8_t*>(in.data());
    std::size_t avail = in.size();
    auto op = sent + in.size() >= zeros ? BROTLI_OPERATION_FINISH : BROTLI_OPERATION_PROCESS;
    do {
      uint8_t buf[1 << 16];
      uint8_t* o = buf;
      std::size_t room = sizeof buf;
      BrotliEncoderCompressStream(s, op, &avail, &next, &room, &o, nullptr);
      out.append(reinterpret_cast<char*>(buf), sizeof buf - room);
    } while (avail > 0 || BrotliEncoderHasMoreOutput(s) ||
             (op == BROTLI_OPERATION_FINISH && !BrotliEncoderIsFinished(s)));
  }
  BrotliEncoderDestroyInstance(s);
  return out;
}

// Builds a chunked body of 16 KiB chunks, each announced as "4000\r\n", followed by the
// zero-length last chunk; 1 MiB gives 64 chunks.
std::string Chunked(std::size_t bytes) {
  std::string body, chunk(16 * 1024, 'A');
  char size[16];
  std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
  for (std::size_t sent = 0; sent < bytes; sent += chunk.size()) body += size + chunk + "\r\n";
  return body + "0\r\n\r\n";
}

// `extra` must be whole header lines, each ending in "\r\n"; the final "\r\n" ends the header
// block, and any body is appended by the caller.
std::string Head(std::string_view extra) {
  return std::string("POST ") + kServicePath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(extra) +
         "\r\n";
}

class Transport : public ::testing::Test {
 protected:
  // One temporary directory and one seed database are built per suite, and each test starts its
  // own service on that database.
  static void SetUpTestSuite() {
    dir_ = new nw::test::TempDir;
    test::BuildSeed(Db(), ConfiguredSysValues());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::filesystem::path Db() { return dir_->path() / "poems.db"; }
  static std::filesystem::path Log() { return dir_->path() / "service.log"; }
  // Heap-allocated so the directory exists only between SetUpTestSuite and TearDownTestSuite.
  static nw::test::TempDir* dir_;
};
nw::test::TempDir* Transport::dir_ = nullptr;

TEST_F(Transport, OversizedCompressedAndUnframedBodiesAreRefusedAsTheyArrive) {
  net::NetSettings settings;  // the configured key, as the service has
  ServiceProcess svc(Db(), Log());
  ASSERT_GT(svc.port(), 0);
  // The service answers a normal probe before any hostile input, so later refusals cannot be put
  // down to a service that never worked.
  ASSERT_TRUE(net::ServiceProbe(settings, svc.folder(), "tavisoftdata.asp", [] { return true; }));

  // The bodies decompress to 16 MiB and 64 MiB of zeros, while their compressed forms stay under
  // 64 KiB.
  const std::string gzip = Deflated(16u << 20), brotli = Brotli(64u << 20);
  // Small enough to pass the length check: only the encoding rule can stop them.
  ASSERT_LT(gzip.size(), 64u * 1024);
  ASSERT_LT(brotli.size(), 64u * 1024);
  // Sent after a header block with no Content-Length over HTTP/1.0, so only the missing length can
  // decide the answer.
  const std::string oneMb(1 << 20, 'A');
  struct Case {
    const char* name;
    std::string request;
    std::string status;  // the status line's start; empty: the connection is dropped unanswered
  } cases[] = {
      {"chunked 1 MB", Head("Transfer-Encoding: chunked\r\n") + Chunked(1 << 20), ""},
      {"no length", "POST " + std::string(kServicePath) + " HTTP/1.0\r\nConnection: close\r\n\r\n" + oneMb,
       "HTTP/1.1 411"},
      {"gzip",
       Head("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(gzip.size()) + "\r\n") + gzip,
       "HTTP/1.1 415"},
      {"brotli",
       Head("Content-Encoding: br\r\nContent-Length: " + std::to_string(brotli.size()) + "\r\n") + brotli,
       "HTTP/1.1 415"},
      // No body follows the two lengths below: an answer at all shows nothing waited for one.
      {"length 10^12", Head("Content-Length: 1000000000000\r\n"), "HTTP/1.1 413"},
      {"length -1", Head("Content-Length: -1\r\n"), "HTTP/1.1 400"},
      {"1 MB length", Head("Content-Length: 1048576\r\n"), "HTTP/1.1 413"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case may raise the peak resident size by less than 4 MiB, which a service that buffered
    // or inflated these bodies would exceed.
    const long before = svc.PeakKb();
    int fd = Connect(svc.port());
    ASSERT_GE(fd, 0);
    // Sending on a separate thread lets an early reply be read while the rest of the body is still
    // being pushed, and SendAll returns once the connection is closed.
    std::thread writer([&] { SendAll(fd, c.request); });
    std::string reply = ReadUntilClosed(fd, 3s);
    writer.join();
    ::close(fd);
    if (c.status.empty()) {
      EXPECT_EQ(reply, "");
    } else {
      EXPECT_EQ(reply.substr(0, c.status.size()), c.status) << reply.substr(0, 200);
    }
    EXPECT_LT(svc.PeakKb() - before, 4 * 1024) << "peak memory grew, kB";
  }
  // A small chunked body is read like any other.
  int fd = Connect(svc.port());
  // Proves that chunked framing as such is accepted when the decoded body is small.
  const std::string form = test::Body("3");
  char size[16];
  std::snprintf(size, sizeof size, "%zx\r\n", form.size());
  SendAll(fd, Head("Transfer-Encoding: chunked\r\nConnection: close\r\n") + size + form + "\r\n0\r\n\r\n");
  std::string reply = ReadUntilClosed(fd, 3s);
  ::close(fd);
  EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 200");
  EXPECT_NE(reply.find("\r\n\r\n20"), std::string::npos) << reply;  // the clock text, "20xx-..."

  // After every hostile connection, the service still answers an ordinary query from the program.
  EXPECT_NE(net::RemoteValue(settings, "zuo", "zuo", " n_id=7").value_or({}), "");
  // Each refusal above must have left its own log line.
  const std::string log = test::FileBytes(Log());
  for (const char* line :
       {"compressed body", "status 413", "status 411", "Content-Length", "connection closed"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(Transport, SilentConnectionsHoldNoWorker) {
  net::NetSettings settings;  // the configured key, as the service has
  // The idle limit is lifted so that every silent connection stays open throughout.
  ServiceProcess svc(Db(), Log(), {"--idle-seconds", "60", "--workers", "2"});
  ASSERT_GT(svc.port(), 0);
  std::vector<int> silent;
  for (int i = 0; i < 80; ++i) {
    // Five clients with 16 connections each, under the per-client limit.
    std::string from = "127.0.0." + std::to_string(2 + i / 16);
    int fd = Connect(svc.port(), from.c_str());
    ASSERT_GE(fd, 0);
    silent.push_back(fd);
  }
  SendAll(silent[0], "POST / HTTP/1.1\r\n");  // one that stops halfway through its request line
  const auto t0 = Clock::now();
  EXPECT_TRUE(net::ServiceProbe(settings, svc.folder(), "tavisoftdata.asp", [] { return true; }));
  EXPECT_LT(Clock::now() - t0, 3s);
  int dropped = 0;
  for (int fd : silent) {
    // No silent connection may have been closed to make room for the probe.
    dropped += ClosedWithin(fd, 0ms) ? 1 : 0;
    ::close(fd);
  }
  EXPECT_EQ(dropped, 0);
}

TEST_F(Transport, OneClientsConnectionsAreCappedAndSilentOnesEnd) {
  net::NetSettings settings;  // the configured key, as the service has
  // The idle limit is a minute, so any close seen within a few seconds comes from the per-client
  // cap of 4.
  ServiceProcess svc(Db(), Log(), {"--idle-seconds", "60", "--per-client", "4"});
  ASSERT_GT(svc.port(), 0);
  std::vector<int> mine;
  for (int i = 0; i < 5; ++i) {
    mine.push_back(Connect(svc.port(), "127.0.0.2"));
    // The 20 ms gaps order the accepts, so mine[0] is known to be the one that has waited longest.
    std::this_thread::sleep_for(20ms);  // so that their order is certain
  }
  // The fifth makes room by ending the one that has waited longest for its request; with the idle
  // limit at a minute nothing else closes anything.
  EXPECT_TRUE(ClosedWithin(mine[0], 3s));
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(ClosedWithin(mine[static_cast<std::size_t>(i)], 0ms)) << i;
  // Another client is served meanwhile.
  EXPECT_TRUE(net::ServiceProbe(settings, svc.folder(), "tavisoftdata.asp", [] { return true; }));
  for (int fd : mine) ::close(fd);

  // With the default idle limit a connection that sends nothing is ended.
  ServiceProcess plain(Db(), Log());
  int fd = Connect(plain.port());
  EXPECT_TRUE(ClosedWithin(fd, 5s));
  ::close(fd);
}

TEST_F(Transport, FramingTwoReadersCouldReadTwoWaysIsRefusedAndTheConnectionClosed) {
  ServiceProcess svc(Db(), Log());
  ASSERT_GT(svc.port(), 0);
  // Each request carries a second request where a reader of the other framing would find one.
  const std::string smuggled = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const std::string form = test::Body("3");
  char chunkSize[16];
  std::snprintf(chunkSize, sizeof chunkSize, "%zx\r\n", form.size());
  const std::string chunks = chunkSize + form + "\r\n0\r\n\r\n";
  // Makes the second Content-Length exactly cover `smuggled`, so a reader using that length would
  // swallow it as a body while a reader using the first would serve it.
  const std::string length = std::to_string(smuggled.size());
  struct Case {
    const char* name;
    std::string request;
  } cases[] = {
      {"two different lengths", Head("Content-Length: 0\r\nContent-Length: " + length + "\r\n") + smuggled},
      {"the same length twice", Head("Content-Length: " + length + "\r\ncontent-length: " + length + "\r\n") +
                                    smuggled},
      {"length and chunks",
       Head("Content-Length: " + std::to_string(chunks.size()) + "\r\nTransfer-Encoding: chunked\r\n") + chunks +
           smuggled},
      {"chunks and length",
       Head("Transfer-Encoding: chunked\r\nContent-Length: 4\r\n") + chunks + smuggled},
      {"chunks twice", Head("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n") + chunks + smuggled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int fd = Connect(svc.port());
    ASSERT_GE(fd, 0);
    SendAll(fd, c.request);
    const std::string reply = ReadUntilClosed(fd, 3s);
    // Each ambiguous framing gets 400, whichever reading would have been chosen.
    EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 400") << reply;
    // Searching from position 1 finds a second status line, if any, and thus whether the smuggled
    // GET was served.
    EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << "a second reply:\n" << reply;
    // The connection is already closed once the reply has been read, so nothing else can be sent
    // on it.
    EXPECT_TRUE(ClosedWithin(fd, 0ms));
    ::close(fd);
  }
  const std::string log = test::FileBytes(Log());
  for (const char* line : {"more than one Content-Length", "Content-Length with Transfer-Encoding",
                           "more than one Transfer-Encoding"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(Transport, APathWithAZeroByteMatchesNoRoute) {
  ServiceProcess svc(Db(), Log());
  ASSERT_GT(svc.port(), 0);
  const std::string form = test::Body("3");
  struct Case {
    const char* name;
    std::string request;
    const char* status;
  } cases[] = {
      {"page", "GET /P20090828/gzzs/bjx.htm HTTP/1.0\r\n\r\n", "HTTP/1.1 200"},
      {"page, escaped", "GET /P20090828/gzzs/bjx%2Ehtm HTTP/1.0\r\n\r\n", "HTTP/1.1 200"},
      {"page and a zero", "GET /P20090828/gzzs/bjx.htm%00anything HTTP/1.0\r\n\r\n", "HTTP/1.1 404"},
      {"query and a zero",
       "POST /shujuku/tavisoftdata.asp%00 HTTP/1.0\r\nContent-Length: " + std::to_string(form.size()) +
           "\r\n\r\n" + form,
       "HTTP/1.1 404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int fd = Connect(svc.port());
    ASSERT_GE(fd, 0);
    SendAll(fd, c.request);
    const std::string reply = ReadUntilClosed(fd, 3s);
    ::close(fd);
    EXPECT_EQ(reply.substr(0, 12), c.status) << reply.substr(0, 200);
  }
}

TEST_F(Transport, SlowTalkersAreEndedAtTheRequestDeadlineAndTheProgramIsServedBesideThem) {
  net::NetSettings settings;  // the configured key, as the service has
  // A 2 s request deadline, with slow talkers that each send a byte every 500 ms, so the idle
  // limit never ends them.
  ServiceProcess svc(Db(), Log(), {"--request-seconds", "2"});
  ASSERT_GT(svc.port(), 0);
  ASSERT_TRUE(net::ServiceProbe(settings, svc.folder(), "tavisoftdata.asp", [] { return true; }));
  // More slow talkers than one address may hold, on the program's own address, each sending one
  // byte of its headers every half second: never silent for the idle limit of a second.
  std::vector<int> slow;
  for (int i = 0; i < 40; ++i) slow.push_back(Connect(svc.port()));
  std::atomic<bool> done{false};
  // ended[i] holds when connection i was first seen closed, or a default time_point while it is
  // open. Only the talker writes it, and the main thread reads it after join.
  std::vector<Clock::time_point> ended(slow.size());
  const auto t0 = Clock::now();
  std::thread talker([&] {
    const std::string head = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(200, 'a');
    // The header is over 230 bytes, which would take about two minutes at 500 ms a byte, so `done`
    // stops the loop.
    for (std::size_t at = 0; !done && at < head.size(); ++at) {
      for (std::size_t i = 0; i < slow.size(); ++i) {
        if (ended[i] != Clock::time_point{}) continue;
        if (::send(slow[i], &head[at], 1, MSG_NOSIGNAL) != 1 || ClosedWithin(slow[i], 0ms)) ended[i] = Clock::now();
      }
      std::this_thread::sleep_for(500ms);
    }
  });
  int answered = 0;
  // About 4 s of queries at 200 ms spacing, made while the slow connections are held and then
  // ended.
  for (int i = 0; i < 20; ++i) {
    answered += net::RemoteValue(settings, "zuo", "zuo", " n_id=7").value_or({}).empty() ? 0 : 1;
    std::this_thread::sleep_for(200ms);
  }
  // Waits until 5 s after t0, so every slow connection has passed its 2 s deadline before the
  // talker stops.
  std::this_thread::sleep_until(t0 + 5s);
  done = true;
  talker.join();
  EXPECT_EQ(answered, 20);
  int endedInTime = 0;
  for (std::size_t i = 0; i < slow.size(); ++i) {
    // A connection counts only if it was ended before 4 s, which leaves room for the 2 s deadline
    // and one 500 ms talker pass.
    endedInTime += ended[i] != Clock::time_point{} && ended[i] - t0 < 4s ? 1 : 0;
    ::close(slow[i]);
  }
  EXPECT_EQ(endedInTime, 40);
  // Waits past the once-a-second tally so the summary line is in the log.
  std::this_thread::sleep_for(1200ms);  // the tally of the last second
  const std::string log = test::FileBytes(Log());
  EXPECT_NE(log.find("connections closed for not sending a whole request within 2 s"), std::string::npos) << log;
}

TEST_F(Transport, PatternSearchesFromOtherClientsAreRationedAndTheProgramIsAnsweredBesideThem) {
  net::NetSettings settings;  // the configured key, as the service has
  ServiceProcess svc(Db(), Log(), {"--pattern-searches", "2"});
  ASSERT_GT(svc.port(), 0);
  ASSERT_TRUE(net::ServiceProbe(settings, svc.folder(), "tavisoftdata.asp", [] { return true; }));
  // A pattern title search, the kind the --pattern-searches option rations.
  const std::string body = test::Body("2", Utf8ToGbk("select content from poem where title like '%月%'"));
  const std::string request = Head("Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n"
                                   "Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
  // Four other local clients, one of them on the program's own address, search as fast as they can.
  std::atomic<bool> done{false};
  // Every flood reply lands in exactly one of these counters: 200, 429 or anything else.
  std::atomic<int> answered{0}, refused{0}, other{0};
  std::vector<std::thread> flood;
  for (int c = 0; c < 4; ++c)
    flood.emplace_back([&, c] {
      const std::string from = "127.0.0." + std::to_string(1 + c);
      while (!done) {
        const int fd = Connect(svc.port(), from.c_str());
        SendAll(fd, request);
        const std::string status = ReadUntilClosed(fd, 3s).substr(0, 12);
        ::close(fd);
        (status == "HTTP/1.1 200" ? answered : status == "HTTP/1.1 429" ? refused : other)++;
      }
    });
  const auto t0 = Clock::now();
  int programAnswered = 0;
  // 20 rounds of two queries give the 40 answers expected below, even while the flood runs.
  for (int i = 0; i < 20; ++i) {
    programAnswered += net::RemoteValue(settings, "zuo", "zuo", " n_id=7").value_or({}).empty() ? 0 : 1;
    const std::string poem = Utf8ToGbk(" title='静夜思' and id1=6 and id2=10");
    programAnswered += net::RemoteValue(settings, "poem", "content", poem).value_or({}).empty() ? 0 : 1;
    std::this_thread::sleep_for(50ms);
  }
  done = true;
  for (auto& t : flood) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  EXPECT_EQ(programAnswered, 40);
  EXPECT_EQ(other, 0);
  // Each address: its burst of 8, then 2 a second; the rest refused at once.
  EXPECT_GT(refused, 0);
  // Per address: a burst of 8, then 2 a second, plus 1 for timing; over 3 s, for example, at most
  // 4 * (8 + 6 + 1) = 60.
  EXPECT_LE(answered, 4 * (8 + 2 * seconds + 1)) << "in " << seconds << " s";
  std::this_thread::sleep_for(1200ms);
  const std::string log = test::FileBytes(Log());
  EXPECT_NE(log.find("title search by pattern refused: over 2 a second from this address"), std::string::npos)
      << log.substr(0, 2000);
}

TEST_F(Transport, WhenEveryPlaceIsTakenTheLongestWaitMakesRoom) {
  net::NetSettings settings;  // the configured key, as the service has
  ServiceProcess svc(Db(), Log(),
                     {"--max-connections", "40", "--idle-seconds", "60", "--request-seconds", "60"});
  ASSERT_GT(svc.port(), 0);
  ASSERT_TRUE(net::ServiceProbe(settings, svc.folder(), "tavisoftdata.asp", [] { return true; }));
  std::vector<int> silent;
  for (int i = 0; i < 60; ++i) {
    const std::string from = "127.0.0." + std::to_string(2 + i / 20);
    silent.push_back(Connect(svc.port(), from.c_str()));
  }
  int answered = 0;
  for (int i = 0; i < 20; ++i)
    answered += net::RemoteValue(settings, "zuo", "zuo", " n_id=7").value_or({}).empty() ? 0 : 1;
  EXPECT_EQ(answered, 20);
  // The newest silent ones are still open: the oldest went first.
  EXPECT_FALSE(ClosedWithin(silent.back(), 0ms));
  // The first one opened must have been closed to make room, within a second.
  EXPECT_TRUE(ClosedWithin(silent.front(), 1s));
  for (int fd : silent) ::close(fd);
}

TEST_F(Transport, ABurstOfRefusalsIsLoggedAsAFewLinesAndACount) {
  ServiceProcess svc(Db(), Log());
  ASSERT_GT(svc.port(), 0);
  constexpr int kRequests = 300;
  for (int i = 0; i < kRequests; ++i) {
    int fd = Connect(svc.port());
    ASSERT_GE(fd, 0);
    // 300 requests for a path with no route, each answered 404 and logged through the same path.
    SendAll(fd, "GET /nothing-here HTTP/1.0\r\n\r\n");
    EXPECT_EQ(ReadUntilClosed(fd, 3s).substr(0, 12), "HTTP/1.1 404");
    ::close(fd);
  }
  // Gives the service time to write the count of lines it left out.
  std::this_thread::sleep_for(1500ms);
  std::istringstream log(test::FileBytes(Log()));
  int lines = 0, refusals = 0, leftOut = 0;
  for (std::string line; std::getline(log, line);) {
    ++lines;
    if (line.find("status 404") != std::string::npos) ++refusals;
    // A line such as "... 287 log lines left out": the last space before `at` marks where the
    // number starts, so stoi reads 287.
    if (auto at = line.find(" log lines left out"); at != std::string::npos) {
      const auto from = line.rfind(' ', at - 1) + 1;
      leftOut += std::stoi(line.substr(from, at - from));
    }
  }
  // Each 404 appears either as a line of its own or inside a count, never both and never neither.
  EXPECT_EQ(refusals + leftOut, kRequests);
  EXPECT_LT(lines, 60);
}

}  // namespace
}  // namespace nw::service
