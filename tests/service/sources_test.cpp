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
    auto index = SourceIndex::Open(*path_);
    EXPECT_TRUE(index) << index.error();
    return index ? std::move(*index) : nullptr;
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
    auto lines = index->Find(c.name, kMaxSourceLines);
    ASSERT_TRUE(lines) << c.name << ": " << lines.error();
    ASSERT_FALSE(lines->empty()) << c.name;
    const auto& first = lines->front();
    EXPECT_EQ(first.line, c.line) << c.name;
    EXPECT_EQ(first.title, c.title) << c.name;
    EXPECT_EQ(first.poet, c.poet) << c.name;
    EXPECT_EQ(first.dynasty, "先秦") << c.name;
    EXPECT_EQ(first.match, SourceMatch::Word) << c.name;
  }
}

TEST_F(SeedSources, PairWithNoLineFindsNoneAndBadNamesAreRefused) {
  auto index = Open();
  ASSERT_TRUE(index);
  auto none = index->Find("鼐鼒", kMaxSourceLines);
  ASSERT_TRUE(none) << none.error();
  EXPECT_TRUE(none->empty());
  // Reversed order is no source: 思齐 is in the seed, 齐思 is not; its characters are, one by one.
  auto reversed = index->Find("齐思", kMaxSourceLines);
  ASSERT_TRUE(reversed) << reversed.error();
  ASSERT_EQ(reversed->size(), 2u);
  for (const auto& l : *reversed) EXPECT_EQ(l.match, SourceMatch::Char) << l.line;
  EXPECT_EQ((*reversed)[0].ch, "齐");
  EXPECT_EQ((*reversed)[1].ch, "思");
  for (const char* bad : {"", "abc", "子\"衿", "子衿之", "子*", "子 衿"}) {
    const auto refused = index->Find(bad, kMaxSourceLines);
    ASSERT_FALSE(refused) << bad;
    EXPECT_FALSE(refused.error().empty()) << bad;
    EXPECT_EQ(refused.kind(), ErrorKind::kInvalidInput) << bad;
  }
}

TEST_F(SeedSources, ServiceAnswersJsonAndRefusesWhatIsNoName) {
  auto opened = SourceService::Open(*path_, std::chrono::milliseconds(2000));
  ASSERT_TRUE(opened) << opened.error();
  const auto& service = *opened;
  auto ok = service->Handle("子衿");
  EXPECT_EQ(ok.status, 200);
  EXPECT_NE(ok.body.find("\"line\":\"青青子衿，悠悠我心。\""), std::string::npos) << ok.body;
  for (std::string_view bad : {"", "子衿\" OR 1", "select", "子衿子衿子衿"}) {
    auto refused = service->Handle(bad);
    EXPECT_EQ(refused.status, 400) << bad;
    EXPECT_TRUE(refused.body.empty());
    EXPECT_FALSE(refused.log.empty());
  }
  const auto missing = SourceService::Open(path_->parent_path() / "missing.db", std::chrono::milliseconds(1));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.kind(), ErrorKind::kUnavailable);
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
    const auto bound = server_->Bind();
    EXPECT_TRUE(bound) << bound.error();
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
  auto opened = SourceService::Open(*path_, 2000ms);
  ASSERT_TRUE(opened) << opened.error();
  std::shared_ptr<const SourceService> service = std::move(*opened);
  ServedSources served(service);
  EXPECT_EQ(served.Address().substr(served.Address().size() - 13), "/shici/source");

  auto lines = net::FetchSourceLines(served.Address(), Utf8ToGbk("子衿"), 5s);
  ASSERT_TRUE(lines);
  ASSERT_FALSE(lines->empty());
  EXPECT_EQ(lines->front().line, Utf8ToGbk("青青子衿，悠悠我心。"));
  EXPECT_EQ(lines->front().dynasty, Utf8ToGbk("先秦"));
  EXPECT_FALSE(lines->front().title.empty());

  auto none = net::FetchSourceLines(served.Address(), Utf8ToGbk("鼐鼒"), 5s);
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
  SourceLine l{"a\"b\\c\n", "T", "P", "先秦", SourceMatch::Word, ""};
  SourceLine c{"青青子衿", "子衿", "佚名", "先秦", SourceMatch::Char, "衿"};
  const std::string json = SourceLinesJson("子衿", {l, c});
  EXPECT_NE(json.find("\"match\":\"word\"}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"match\":\"char\",\"char\":\"衿\"}"), std::string::npos) << json;
  auto back = net::ParseSourceLines(json);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].line, "a\"b\\c\n");
  EXPECT_EQ((*back)[0].dynasty, Utf8ToGbk("先秦"));
  EXPECT_EQ((*back)[0].ch, "");
  EXPECT_EQ((*back)[1].ch, Utf8ToGbk("衿"));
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

// The fixture corpus, its words marked with the fixture's small dictionary in jieba's form.
class FixtureSources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new nw::test::TempDir;
    auto words = WordDictionary::Load(NW_SERVICE_FIXTURES "/words.txt");
    ASSERT_TRUE(words) << words.error();
    std::ifstream in(NW_SERVICE_FIXTURES "/source_corpus.tsv", std::ios::binary);
    ASSERT_TRUE(in);
    BuildStats stats;
    const auto built = BuildPoemDatabase(in, dir_->path() / "fixture.db", {}, stats, words->get());
    ASSERT_TRUE(built) << built.error();
    auto opened = SourceIndex::Open(dir_->path() / "fixture.db");
    ASSERT_TRUE(opened) << opened.error();
    index_ = opened->release();
  }
  static void TearDownTestSuite() {
    delete index_;
    delete dir_;
  }
  static std::vector<SourceLine> Find(const char* name, std::size_t limit = kMaxSourceLines) {
    auto lines = index_->Find(name, limit);
    EXPECT_TRUE(lines) << name << ": " << lines.error();
    return lines ? *lines : std::vector<SourceLine>{};
  }
  static nw::test::TempDir* dir_;
  static SourceIndex* index_;
};
nw::test::TempDir* FixtureSources::dir_ = nullptr;
SourceIndex* FixtureSources::index_ = nullptr;

TEST_F(FixtureSources, CanonicalSourceComesBeforeLesserLinesWithTheSameWord) {
  struct Case {
    const char* name;
    const char* title;
    std::size_t lines;  // every line where the name stands as a word
  };
  const Case cases[] = {
      {"子衿", "子衿", 2},  // before 曹操 quoting it
      {"浩然", "孟子·公孙丑上", 2},  // before 温庭筠's 浩然离故关
      {"婵娟", "水调歌头", 3},       // before the less known 霜月 and 甲's 婵娟玉宇寒
      {"修远", "离骚", 2},
      {"思齐", "论语·里仁", 1},
      {"知远", "中庸", 2},  // before 甲's 知远客心悲
      {"宇宙", "千字文", 1},
  };
  for (const auto& c : cases) {
    auto lines = Find(c.name);
    ASSERT_EQ(lines.size(), c.lines) << c.name;
    EXPECT_EQ(lines.front().title, c.title) << c.name;
    for (const auto& l : lines) EXPECT_EQ(l.match, SourceMatch::Word) << c.name << " " << l.line;
  }
  EXPECT_EQ(Find("婵娟")[1].title, "霜月");
  EXPECT_EQ(Find("婵娟")[2].poet, "甲");
  EXPECT_EQ(Find("浩然", 1).size(), 1u);
}

TEST_F(FixtureSources, SplitOrScatteredNamesGetOnlyTheirCharactersLines) {
  // 子涵 in 仙子|涵恩, 宇轩 in 眉宇|轩昂: neighbours in two words. 若曦: in two phrases.
  for (const char* name : {"子涵", "宇轩", "若曦"}) {
    auto lines = Find(name);
    ASSERT_EQ(lines.size(), 2u) << name;
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(lines[i].match, SourceMatch::Char) << name;
      EXPECT_EQ(lines[i].ch, std::string(name).substr(i * 3, 3)) << name;
      EXPECT_NE(lines[i].line.find(lines[i].ch), std::string::npos) << name;
    }
  }
  // Each character's first line is the best ranked that holds it: 子 of 子衿.
  EXPECT_EQ(Find("子涵")[0].title, "子衿");
  // A single character stands for itself.
  auto one = Find("涵");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].match, SourceMatch::Word);
}

TEST(WordCuts, NeighboursFormAWordInOneWordOrAsTwoFreeCharactersOftenTogether) {
  std::istringstream dict(
      "仙子 160 n\n眉宇 80 n\n轩昂 50 a\n浩然之气 6 i\n浩然 38 a\n气宇轩昂 38 i\n子 2000 n\n欣然 286 d\n"
      "欣欣然 6 z\n");
  auto words = WordDictionary::Read(dict);
  ASSERT_EQ(words->size(), 9u);
  PairCounts counts(0);
  auto add = [&](std::u32string s, int times) {
    for (int i = 0; i < times; ++i) counts.Add({s.begin(), s.end()});
  };
  add(U"修远", 3);
  add(U"休沐", 5);
  add(U"沐辰", 2);
  add(U"远人", 9);
  add(U"思远", 4);
  auto bound = [&](std::u32string s) { return BoundPairs(words.get(), {s.begin(), s.end()}, &counts); };
  EXPECT_EQ(bound(U"仙子涵恩"), (std::vector<bool>{true, false, false}));  // 仙子 涵 恩 (涵恩 never seen)
  EXPECT_EQ(bound(U"眉宇轩昂"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(bound(U"气宇轩昂"), (std::vector<bool>{true, false, true}));  // the halves of an idiom
  EXPECT_EQ(bound(U"吾浩然之气"), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(bound(U"举欣欣然"), (std::vector<bool>{false, false, true}));  // 欣然 is a word, 欣欣 not
  EXPECT_EQ(bound(U"其修远兮"), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(bound(U"休沐辰良"), (std::vector<bool>{true, false, false}));  // 休沐 outweighs 沐辰
  EXPECT_EQ(bound(U"无思远人"), (std::vector<bool>{false, false, true}));  // 远人 outweighs 思远
  EXPECT_EQ(bound(U"思远"), (std::vector<bool>{true}));
  EXPECT_EQ(counts.Count(U'远', U'人'), 9u);
  EXPECT_EQ(counts.Count(U'人', U'远'), 0u);
  // Too few counts to judge by: two free characters form a word.
  PairCounts few;
  few.Add({U'休', U'沐'});
  EXPECT_EQ(BoundPairs(words.get(), {U'休', U'沐', U'辰'}, &few), (std::vector<bool>{true, true}));
  // Without a dictionary every pair counts.
  EXPECT_EQ(BoundPairs(nullptr, {U'仙', U'子', U'涵'}), (std::vector<bool>{true, true}));
  // A word list that cannot be read is an I/O failure, not an empty dictionary.
  const auto missing = WordDictionary::Load(NW_SERVICE_FIXTURES "/no_such_words.txt");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.kind(), ErrorKind::kIo);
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
