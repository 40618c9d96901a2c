// The program's query client against the query service over loopback HTTP.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "net/http.h"
#include "net/remote.h"
#include "service/handler.h"
#include "service/server.h"
#include "tests/service/service_fixture.h"
#include "text/text.h"

extern char** environ;

namespace nw::service {
namespace {

using namespace std::chrono_literals;
using nw::test::gbk;

const std::string kSep = std::string(net::kQuerySeparator);

// The service on a free loopback port, serving until the object goes.
class RunningService {
 public:
  RunningService(const std::filesystem::path& db, ServerOptions options = {}, Limits limits = {}) {
    auto opened = QueryHandler::Open(db, config::Value("NW_QUERY_KEY"), limits,
                                     [] { return DateTime{2024, 5, 6, 13, 2, 3}; });
    EXPECT_TRUE(opened) << opened.error();
    if (opened) handler_ = std::move(*opened);
    options.port = 0;
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      log_.push_back(line);
    };
    server_ = std::make_unique<QueryServer>(*handler_, options);
    const auto bound = server_->Bind();
    EXPECT_TRUE(bound) << bound.error();
    thread_ = std::thread([this] { server_->Run(); });
    while (!server_->running()) std::this_thread::sleep_for(1ms);
  }
  ~RunningService() {
    server_->Stop();
    thread_.join();
  }
  std::string folder() const { return "http://127.0.0.1:" + std::to_string(server_->port()) + "/shujuku"; }
  int port() const { return server_->port(); }
  std::vector<std::string> log() {
    std::lock_guard lock(mutex_);
    return log_;
  }

 private:
  std::unique_ptr<QueryHandler> handler_;
  std::unique_ptr<QueryServer> server_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> log_;
};

class RoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new nw::test::TempDir;
    test::BuildSeed(dir_->path() / "poems.db", ConfiguredSysValues());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::filesystem::path Db() { return dir_->path() / "poems.db"; }
  static nw::test::TempDir* dir_;
};
nw::test::TempDir* RoundTrip::dir_ = nullptr;

TEST_F(RoundTrip, ProbeThenBrowseDynastyPoetTitleAndPoem) {
  RunningService svc(Db());
  net::NetSettings settings;
  ASSERT_TRUE(net::ServiceProbe(settings, svc.folder(), "tavisoftdata.asp", [] { return true; }));
  EXPECT_EQ(settings.ServerClock(),
            (DateTime{2024, 5, 6, 13, 2, 3}));  // second is not 0: queries carry the prefix

  // Poets of the Tang: names and ids line up piece by piece; the piece before the first separator is empty.
  auto names = SplitText(net::BuildSelect(settings, "zuo", "zuo", " n_id=6").value_or({}), kSep);
  auto ids = SplitText(net::BuildSelect(settings, "zuo", "z_id", " n_id=6").value_or({}), kSep);
  ASSERT_EQ(names.size(), 12u);
  ASSERT_EQ(ids.size(), names.size());
  EXPECT_EQ(names[0], "");
  EXPECT_EQ(names[1], gbk("李白"));
  EXPECT_EQ(ids[1], "10");

  auto titles =
      SplitText(net::BuildSelect(settings, "poem", "title", "id1= 6 and  id2= " + ids[1]).value_or({}), kSep);
  EXPECT_EQ(titles, (std::vector<std::string>{"", gbk("静夜思"), gbk("望庐山瀑布"), gbk("赠汪伦")}));

  std::string content =
      net::RemoteValue(settings, "poem", "content", " title like '%" + titles[1] + "%'", kSep).value_or({});
  EXPECT_EQ(content, gbk("床前明月光，疑是地上霜。<br>举头望明月，低头思故乡。"));

  // At second 0 the query goes out without a prefix and is answered the same.
  settings.SetServerClock({2024, 5, 6, 13, 3, 0});
  EXPECT_EQ(net::RemoteValue(settings, "zuo", "zuo", " n_id=3").value_or({}), gbk("曹操"));
  EXPECT_TRUE(svc.log().empty());
}

TEST_F(RoundTrip, UpdateCheckAgainstTheServiceSysRows) {
  RunningService svc(Db());
  net::NetSettings settings;
  settings.SetServiceBase(svc.folder() + "/");
  int asked = 0;
  net::UpdateHooks hooks{[&](const std::string&, const std::string&) { return ++asked, false; }, {}, {}};
  // The seed was built with the configured newest version, which matches this build.
  EXPECT_EQ(net::UpdateCheck(settings, hooks), net::UpdateResult::UpToDate);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(net::RemoteValue(settings, "sys", "zhuangtai", "gongneng='gonggao4'").value_or({}),
            config::Value("NW_UPDATE_ADDRESS"));
}

TEST_F(RoundTrip, HostileRequestsOverHttpGetEmptyAnswers) {
  const std::string before = test::FileBytes(Db());
  {
    RunningService svc(Db());
    const std::string address = svc.folder() + "/tavisoftdata.asp";
    EXPECT_EQ(net::PostWithTimeout(address, std::string(1 << 20, 'A')).value_or({}),
              "");  // over the body limit
    EXPECT_EQ(net::PostWithTimeout(address, "AC=1A2A3A&SQL=--").value_or({}), "");
    EXPECT_EQ(net::PostWithTimeout(address, test::Body("2", "drop table poem")).value_or({}), "");
    EXPECT_EQ(net::PostWithTimeout(address, test::Body("2", "select zuo from zuo where n_id=6 or 1=1"))
                  .value_or({}),
              "");
    EXPECT_EQ(net::PostWithTimeout(svc.folder() + "/other.asp", test::Body("3")).value_or({}), "");
    // Line breaks in the path or the query text cannot forge log lines.
    EXPECT_EQ(net::PostWithTimeout(svc.folder() + "/x%0D%0Afake.asp", test::Body("3")).value_or({}), "");
    EXPECT_EQ(net::PostWithTimeout(address, test::Body("2", "select 1\r\nfake line")).value_or({}), "");
    // Still serving.
    EXPECT_NE(net::PostWithTimeout(address, test::Body("3")).value_or({}), "");
    EXPECT_GE(svc.log().size(), 7u);
    for (const std::string& line : svc.log())
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  }
  EXPECT_TRUE(test::FileBytes(Db()) == before);
}

TEST_F(RoundTrip, IdleConnectionsDoNotStarveTheService) {
  ServerOptions options;
  options.workers = 2;
  options.idle = 30s;
  RunningService svc(Db(), options);
  // Many more silent connections than workers, none of them timed out yet.
  std::vector<int> idle;
  for (int i = 0; i < 6; ++i) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(svc.port()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    idle.push_back(fd);
  }
  std::string reply =
      net::PostWithTimeout(svc.folder() + "/tavisoftdata.asp", test::Body("3"), 30s).value_or({});
  EXPECT_EQ(nw::test::utf8(reply), "2024-5-6 下午 1:02:03");
  for (int fd : idle) ::close(fd);
}

// The executable: command line, listening, answering, ending on SIGTERM.
TEST_F(RoundTrip, ExecutableServesUntilTerminated) {
  const std::string exe = (nw::test::BinaryDir() / "bin" / "query-service").string();
  const std::string db = Db().string();
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const char* argv[] = {exe.c_str(), "--listen",  "127.0.0.1:0", "--db",
                        db.c_str(),  "--workers", "2",           nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string line;
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  ::close(out[0]);
  auto at = line.find("127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << line;
  int port = std::stoi(line.substr(at + 10));
  std::string folder = "http://127.0.0.1:" + std::to_string(port) + "/shujuku/";
  net::NetSettings settings;
  EXPECT_TRUE(net::ServiceProbe(settings, folder, "tavisoftdata.asp", [] { return true; }));
  EXPECT_EQ(net::RemoteValue(settings, "zuo", "zuo", " n_id=7").value_or({}), gbk("苏轼"));
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // A bad command line is refused before anything starts.
  const char* bad[] = {exe.c_str(), "--listen", "nowhere", nullptr};
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, const_cast<char**>(bad), environ), 0);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

}  // namespace
}  // namespace nw::service
