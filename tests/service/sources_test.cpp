// Source lines of a given name: the committed seed for well-known lines, a small typed list for
// the order of the answer.
#include "service/sources.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "net/source_lines.h"
#include "service/server.h"
#include "service/source_service.h"
#include "service_fixture.h"
#include "text/gbk.h"

namespace nw::service::test {
namespace {

class SeedSources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new nw::test::TempDir;
    path_ = new std::filesystem::path(dir_->path() / "sources_seed.db");
    BuildSeed(*path_, {});
  }
  static void TearDownTestSuite() {
    delete path_;
    delete dir_;
  }
  std::unique_ptr<SourceIndex> Open() {
    std::string error;
    auto index = SourceIndex::Open(*path_, error);
    EXPECT_TRUE(index) << error;
    return index;
  }
  static nw::test::TempDir* dir_;
  static std::filesystem::path* path_;
};
nw::test::TempDir* SeedSources::dir_ = nullptr;
std::filesystem::path* SeedSources::path_ = nullptr;

TEST_F(SeedSources, WellKnownNamesFindTheirLinesFirst) {
  struct Case {
    const char* name;
    const char* line;
    const char* title;
    const char* poet;
  };
  const Case cases[] = {
      {"子衿", "青青子衿，悠悠我心。", "子衿", "佚名"},
      {"思齐", "子曰：见贤思齐焉，见不贤而内自省也。", "论语·里仁", "孔子"},
      {"浩然", "我知言，我善养吾浩然之气。", "孟子·公孙丑上", "孟子"},
      {"若水", "上善若水。", "道德经·第八章", "老子"},
  };
  auto index = Open();
  ASSERT_TRUE(index);
  for (const auto& c : cases) {
    std::string error;
    auto lines = index->Find(c.name, kMaxSourceLines, error);
    ASSERT_TRUE(lines) << c.name << ": " << error;
    ASSERT_FALSE(lines->empty()) << c.name;
    const auto& first = lines->front();
    EXPECT_EQ(first.line, c.line) << c.name;
    EXPECT_EQ(first.title, c.title) << c.name;
    EXPECT_EQ(first.poet, c.poet) << c.name;
    EXPECT_EQ(first.dynasty, "先秦") << c.name;
    EXPECT_EQ(first.match, SourceMatch::Adjacent) << c.name;
  }
}

TEST_F(SeedSources, PairWithNoLineFindsNoneAndBadNamesAreRefused) {
  auto index = Open();
  ASSERT_TRUE(index);
  std::string error;
  auto none = index->Find("鼎鼐", kMaxSourceLines, error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->empty());
  // Reversed order is no source: 思齐 is in the seed, 齐思 is not.
  auto reversed = index->Find("齐思", kMaxSourceLines, error);
  ASSERT_TRUE(reversed) << error;
  EXPECT_TRUE(reversed->empty());
  for (const char* bad : {"", "abc", "子\"衿", "子衿之", "子*", "子 衿"}) {
    error.clear();
    EXPECT_FALSE(index->Find(bad, kMaxSourceLines, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(SeedSources, ServiceAnswersJsonAndRefusesWhatIsNoName) {
  std::string error;
  auto service = SourceService::Open(*path_, std::chrono::milliseconds(2000), error);
  ASSERT_TRUE(service) << error;
  auto ok = service->Handle("子衿");
  EXPECT_EQ(ok.status, 200);
  EXPECT_NE(ok.body.find("\"line\":\"青青子衿，悠悠我心。\""), std::string::npos) << ok.body;
  for (std::string_view bad : {"", "子衿\" OR 1", "select", "子衿子衿子衿"}) {
    auto refused = service->Handle(bad);
    EXPECT_EQ(refused.status, 400) << bad;
    EXPECT_TRUE(refused.body.empty());
    EXPECT_FALSE(refused.log.empty());
  }
  EXPECT_FALSE(SourceService::Open(path_->parent_path() / "missing.db", std::chrono::milliseconds(1), error));
}

// The route in the real server on loopback, asked by the program's client.
class ServedSources {
 public:
  ServedSources(std::shared_ptr<const SourceService> service, std::size_t maxBody = 64 * 1024) {
    Routes routes;
    AddSourceRoute(routes, std::move(service));
    ServerOptions options;
    options.port = 0;
    options.maxBody = maxBody;
    options.log = [](const std::string&) {};
    server_ = std::make_unique<QueryServer>(std::move(routes), options);
    std::string error;
    EXPECT_TRUE(server_->Bind(error)) << error;
    thread_ = std::thread([this] { server_->Run(); });
    while (!server_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ServedSources() {
    server_->Stop();
    thread_.join();
  }
  std::string Address() const {
    return net::SourceLinesAddress("http://127.0.0.1:" + std::to_string(server_->port()) + "/shujuku/");
  }

 private:
  std::unique_ptr<QueryServer> server_;
  std::thread thread_;
};

TEST_F(SeedSources, RouteAnswersTheClientOverHttpAndTellsFailureFromNoLine) {
  using namespace std::chrono_literals;
  std::string error;
  std::shared_ptr<const SourceService> service = SourceService::Open(*path_, 2000ms, error);
  ASSERT_TRUE(service) << error;
  ServedSources served(service);
  EXPECT_EQ(served.Address().substr(served.Address().size() - 13), "/shici/source");

  auto lines = net::FetchSourceLines(served.Address(), Utf8ToGbk("子衿"), 5s);
  ASSERT_TRUE(lines);
  ASSERT_FALSE(lines->empty());
  EXPECT_EQ(lines->front().line, Utf8ToGbk("青青子衿，悠悠我心。"));
  EXPECT_EQ(lines->front().dynasty, Utf8ToGbk("先秦"));
  EXPECT_FALSE(lines->front().title.empty());

  auto none = net::FetchSourceLines(served.Address(), Utf8ToGbk("鼎鼐"), 5s);
  ASSERT_TRUE(none) << "no line is an answer, not a failure";
  EXPECT_TRUE(none->empty());

  // Refused (no given name), a path the server does not have, nothing listening: all failures.
  EXPECT_FALSE(net::FetchSourceLines(served.Address(), Utf8ToGbk("子衿子衿子衿"), 5s));
  EXPECT_FALSE(net::FetchSourceLines(served.Address() + "x", Utf8ToGbk("子衿"), 5s));
  EXPECT_FALSE(net::FetchSourceLines("http://127.0.0.1:1/shici/source", Utf8ToGbk("子衿"), 2s));

  // A database without the index: the route is there and says it cannot answer.
  ServedSources withoutIndex(nullptr);
  EXPECT_FALSE(net::FetchSourceLines(withoutIndex.Address(), Utf8ToGbk("子衿"), 5s));
  // The transport's body limit holds for this route as for every other.
  ServedSources small(service, 4);
  EXPECT_FALSE(net::FetchSourceLines(small.Address(), Utf8ToGbk("子衿"), 5s));
}

TEST(SourceLinesJson, ReadBackAsTheServiceWritesItAndNothingElse) {
  SourceLine l{"a\"b\\c\n", "T", "P", "先秦", SourceMatch::Adjacent};
  auto back = net::ParseSourceLines(SourceLinesJson("子衿", {l}));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ((*back)[0].line, "a\"b\\c\n");
  EXPECT_EQ((*back)[0].dynasty, Utf8ToGbk("先秦"));
  auto escaped = net::ParseSourceLines(R"({"lines":[{"line":"\u9752\ud842\udfb7","x":true}],"name":"n"})");
  ASSERT_TRUE(escaped);
  EXPECT_EQ((*escaped)[0].line.substr(0, 2), Utf8ToGbk("青"));
  for (const char* bad :
       {"", "{}", "{\"lines\":[}", "{\"lines\":[{\"line\":\"x}]}", "<html>", "{\"lines\":[]} x"})
    EXPECT_FALSE(net::ParseSourceLines(bad)) << bad;
  EXPECT_TRUE(net::ParseSourceLines("{\"name\":\"x\",\"lines\":[]}"));
}

TEST_F(SeedSources, ClassicsAreIndexedButNotListedAsPoems) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path_->c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM poem WHERE content LIKE '%思齐%'", -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// A typed list whose lines hold 明 and 月 in each of the ways, ordinary texts before the famous one.
TEST(SourceOrder, AdjacentThenInOrderThenCoupletFamousFirstAtMostTwenty) {
  std::ostringstream list;
  list << "6\t甲\t对句\t明日东风起，今宵月满楼。\n"  // couplet
       << "6\t乙\t同句\t明朝见月归。\n"              // in order, one phrase
       << "6\t丙\t倒序\t月落明星稀。\n"              // 月 before 明: not a source
       << "6\t丁\t平常\t床前明月光。\n"              // adjacent, ordinary
       << "1\t戊\t名篇\t明月何皎皎。\tfamous\n";     // adjacent, famous
  for (int i = 0; i < 30; ++i) list << "7\t己\t多" << i << "\t一轮明月照" << i << "。\n";
  std::istringstream in(list.str());
  nw::test::TempDir dir;
  auto path = dir.path() / "sources_order.db";
  BuildStats stats;
  std::string error;
  ASSERT_TRUE(BuildPoemDatabase(in, path, {}, stats, error)) << error;
  auto index = SourceIndex::Open(path, error);
  ASSERT_TRUE(index) << error;

  auto lines = index->Find("明月", 100, error);
  ASSERT_TRUE(lines) << error;
  ASSERT_EQ(lines->size(), kMaxSourceLines);
  EXPECT_EQ(lines->front().title, "名篇");
  EXPECT_EQ((*lines)[1].title, "平常");
  for (const auto& l : *lines) EXPECT_EQ(l.match, SourceMatch::Adjacent) << l.line;

  // With fewer adjacent lines the other kinds follow, in that order.
  auto few = index->Find("明月", 3, error);
  ASSERT_TRUE(few) << error;
  ASSERT_EQ(few->size(), 3u);
  std::istringstream small(
      "6\t甲\t对句\t明日东风起，今宵月满楼。\n6\t乙\t同句\t明朝见月归。\n6\t丙\t倒序\t月落明星稀。\n"
      "6\t丁\t平常\t床前明月光。\n");
  ASSERT_TRUE(BuildPoemDatabase(small, path, {}, stats, error)) << error;
  index = SourceIndex::Open(path, error);
  ASSERT_TRUE(index) << error;
  lines = index->Find("明月", kMaxSourceLines, error);
  ASSERT_TRUE(lines) << error;
  ASSERT_EQ(lines->size(), 3u);
  EXPECT_EQ((*lines)[0].title, "平常");
  EXPECT_EQ((*lines)[1].title, "同句");
  EXPECT_EQ((*lines)[1].match, SourceMatch::InOrder);
  EXPECT_EQ((*lines)[2].title, "对句");
  EXPECT_EQ((*lines)[2].match, SourceMatch::Couplet);
  EXPECT_NE(SourceLinesJson("明月", *lines).find("\"match\":\"couplet\""), std::string::npos);
}

}  // namespace
}  // namespace nw::service::test

namespace nw::service::test {
namespace {

// The installed layout: programs in <prefix>/bin, data in <prefix>/share/nameworkbench, and no
// option naming either file.
TEST(InstalledLayout, ProgramsFindTheInstalledDataWithNoOptions) {
  nw::test::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path bin = dir.path() / "usr/bin", share = dir.path() / "usr/share/nameworkbench";
  fs::create_directories(bin);
  fs::create_directories(share);
  for (const char* exe : {"query-service", "namecli"}) fs::copy_file(nw::test::BinaryDir() / "bin" / exe, bin / exe);
  fs::copy_file(nw::test::BinaryDir() / "bin/data/data.dll", share / "data.dll");
  BuildSeed(share / "query-service.db", {});
  EXPECT_EQ(DefaultPoemDatabase(bin), share / "query-service.db");
  fs::create_directories(dir.path() / "build/bin");
  std::ofstream(dir.path() / "build/bin/query-service.db") << "";
  EXPECT_EQ(DefaultPoemDatabase(dir.path() / "build/bin"), dir.path() / "build/bin/query-service.db");

  const auto source = nw::test::RunCommand("cd / && NW_POEM_DB= " + (bin / "namecli").string() + " source 明月");
  EXPECT_EQ(source.status, 0) << source.output;
  EXPECT_NE(source.output.find("明月"), std::string::npos) << source.output;

  const auto service = nw::test::RunCommand("cd / && { " + (bin / "query-service").string() +
                                            " --listen 127.0.0.1:0 & pid=$!; sleep 1; kill $pid; wait $pid; }");
  EXPECT_NE(service.output.find("with " + (share / "query-service.db").string()), std::string::npos) << service.output;
  EXPECT_EQ(service.output.find("no name database"), std::string::npos) << service.output;
}

}  // namespace
}  // namespace nw::service::test
