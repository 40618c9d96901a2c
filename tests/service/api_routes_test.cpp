// The /api/ routes through the service's route table (and once through the real transport):
// answers that agree with the engine, every bad input told in JSON with its status, text that
// cannot break out of its JSON string, and the web app's fixed files with their headers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <thread>

#include "calendar/calendar_service.h"
#include "engine/score.h"
#include "service/api/json.h"
#include "service/pages/n81_texts.h"
#include "service/server.h"
#include "service/source_service.h"
#include "service/web/api_routes.h"
#include "service/web/web_app.h"
#include "tests/service/service_fixture.h"
#include "text/gbk.h"

namespace nw::service {
namespace {

class ApiRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* names = std::getenv("NW_DATABASE_FILE");
    ASSERT_TRUE(names) << "no NW_DATABASE_FILE";
    names_ = std::make_shared<NameDatabase>(Utf8ToGbk(names));
    ASSERT_TRUE(names_->IsOpen()) << names;
    dir_ = new nw::test::TempDir;
    test::BuildSeed(dir_->path() / "poems.db", ConfiguredSysValues());
    auto opened = SourceService::Open(dir_->path() / "poems.db", std::chrono::seconds(2));
    ASSERT_TRUE(opened) << opened.error();
    sources_ = std::move(*opened);
    auto facts = std::make_shared<api::Facts>();
    facts->talents = &names_->Talents();
    facts->n81 = [](int n) -> std::optional<N81Row> {
      const auto& row = names_->N81(n);
      if (!row) return std::nullopt;
      return N81Row{row->phrase, row->luck, row->foundation, row->meaning};
    };
    facts->sources = [](std::string_view given, std::size_t limit) { return sources_->Lines(given, limit); };
    routes_ = new Routes;
    AddApiRoutes(*routes_, facts);
  }
  static void TearDownTestSuite() {
    delete routes_;
    sources_.reset();
    names_.reset();
    delete dir_;
  }

  // What the transport would answer: the route, or the table's refusal.
  static Reply Ask(const Routes& routes, std::string_view method, std::string_view path, QueryArgs args = {}) {
    bool known = false;
    const Route* route = routes.Find(method, path, known);
    if (!route) return routes.Refuse(path, known ? 405 : 404, "no such route");
    return (*route)(Request{method, path, "", std::move(args)});
  }
  static Reply Get(std::string_view path, QueryArgs args = {}) { return Ask(*routes_, "GET", path, std::move(args)); }

  static inline nw::test::TempDir* dir_ = nullptr;
  static inline std::shared_ptr<NameDatabase> names_;
  static inline std::shared_ptr<SourceService> sources_;
  static inline Routes* routes_ = nullptr;
};

std::string Header(const Reply& r, const std::string& name) {
  for (const auto& [k, v] : r.headers)
    if (k == name) return v;
  return {};
}

TEST(ApiJson, NoTextLeavesItsStringOrReadsAsMarkup) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"王浩", "\"王浩\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\nnext\ttab\x01", "\"line\\nnext\\u0009tab\\u0001\""},
      {"</script><b>&'", "\"\\u003c/script\\u003e\\u003cb\\u003e\\u0026\\u0027\""},
      {"\xE2\x80\xA8", "\"\\u2028\""},           // a line separator ends a line in a script
      {"a\xFF\xC3(b", "\"a\\ufffd\\ufffd(b\""},  // bytes that are no UTF-8
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a UTF-16 surrogate written as UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(api::JsonString(c.in), c.out) << c.in;
  api::JsonWriter w;
  w.BeginObject().Field("a", "x").Key("b").BeginArray().Number(1).Bool(false).Null().EndArray().EndObject();
  EXPECT_EQ(w.Take(), "{\"a\":\"x\",\"b\":[1,false,null]}");
}

TEST_F(ApiRoutes, ScoreAndReportAgreeWithTheEngine) {
  Reply score = Get("/api/score", {{"name", "王浩"}});
  EXPECT_EQ(score.status, 200);
  EXPECT_EQ(score.contentType, "application/json; charset=utf-8");
  EXPECT_EQ(score.body, "{\"name\":\"王浩\",\"score\":" + std::to_string(ScoreName(nw::test::gbk("王浩"), names_->Talents())) + "}");
  EXPECT_EQ(Header(score, "X-Content-Type-Options"), "nosniff");
  // Every GBK character the tables count, not only the common ones.
  EXPECT_EQ(Get("/api/score", {{"name", "陳玥"}}).status, 200);

  Reply report = Get("/api/report", {{"name", "王柏程"}, {"birth", "2024-03-10T23:30"}, {"zi", "late"}});
  ASSERT_EQ(report.status, 200) << report.body;
  const auto pillars =
      calendar::GetPillarPositions({2024, 3, 10, 23, 30, 0}, calendar::ZiHourRule::kDayMovesAtMidnight);
  ASSERT_TRUE(pillars);
  std::string expected = "\"pillars\":[";
  for (int i = 0; i < 4; ++i) expected += (i ? ",\"" : "\"") + GbkToUtf8(calendar::CycleName((*pillars)[i])) + "\"";
  EXPECT_NE(report.body.find(expected + "]"), std::string::npos) << report.body;
  for (const char* part : {"\"grid\":\"人格\",\"number\":13", "\"fitness\":", "\"lean\":", "\"three_talents\":{\"tian\":\"土\",\"ren\":\"火\","
                           "\"di\":\"木\",", "\"luck\":\"吉\"", "\"phrase\":", "\"homophone\":{\"name\":\"王柏程\"",
                           "\"zodiac\":\"龙\"", "\"steps\":[\""})
    EXPECT_NE(report.body.find(part), std::string::npos) << part;
  // The given name's lines come from the poem library: 浩然 is in the seed's 孟子.
  Reply source = Get("/api/report", {{"name", "孟浩然"}});
  EXPECT_NE(source.body.find("\"source\":{\"name\":\"浩然\",\"lines\":[{\"line\":\"我知言，我善养吾浩然之气。\""),
            std::string::npos)
      << source.body;
  EXPECT_EQ(source.body.find("\"pillars\""), std::string::npos);  // no birth, no chart
}

TEST_F(ApiRoutes, BestKeepsItsFilters) {
  Reply best = Get("/api/best", {{"surname", "李"}, {"sex", "f"}, {"top", "8"}, {"min_score", "90"},
                                 {"avoid", "丽"}, {"max_strokes", "10"}, {"sound", "1"}});
  ASSERT_EQ(best.status, 200) << best.body;
  // Ranked by the blend; each name tells its 寓意 and each character's meaning.
  const std::regex item("\\{\"rank\":(\\d+),\"name\":\"([^\"]+)\",\"given\":\"[^\"]+\",\"score\":(\\d+),"
                        "\"blend\":(\\d+),\"favourable\":\\d+,\"meaning\":\"[^\"]+\".*?\"chars\":\\[\\{\"char\":\"[^\"]+\","
                        "\"meaning\":\"[^\"]+\",\"fitness\":\"[^\"]+\",\"lean\":\"[^\"]+\"");
  int rank = 0, lastBlend = 1 << 30;
  for (auto it = std::sregex_iterator(best.body.begin(), best.body.end(), item); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ(std::stoi((*it)[1]), ++rank);
    EXPECT_GE(std::stoi((*it)[3]), 90);
    EXPECT_EQ((*it)[2].str().find("丽"), std::string::npos);
    EXPECT_LE(std::stoi((*it)[4]), lastBlend);
    lastBlend = std::stoi((*it)[4]);
  }
  EXPECT_EQ(rank, 8) << best.body;
  // Doubled characters only when asked for: a pool of one character makes only 晶晶.
  const QueryArgs twin = {{"surname", "王"}, {"sex", "f"}, {"pool", "晶"}, {"min_score", "0"}, {"sound", "0"}, {"avoid_common", "0"}};
  EXPECT_EQ(Get("/api/best", twin).body.find("\"given\":"), std::string::npos);
  QueryArgs withTwins = twin;
  withTwins.push_back({"doubled", "1"});
  const Reply twins = Get("/api/best", withTwins);
  EXPECT_NE(twins.body.find("\"given\":\"晶晶\""), std::string::npos) << twins.body;
  // With a birth and no wanted elements the chart's 喜用神 ranks the list.
  Reply charted = Get("/api/best", {{"surname", "王"}, {"top", "3"}, {"birth", "2024-03-10T08:30"}});
  ASSERT_EQ(charted.status, 200) << charted.body;
  EXPECT_NE(charted.body.find("\"chart\":{\"birth\":\"2024-03-10T08:30\""), std::string::npos);
}

TEST_F(ApiRoutes, BadInputIsToldInChineseWithItsStatus) {
  const struct {
    const char* path;
    QueryArgs args;
    int status;
    const char* says;
  } cases[] = {
      {"/api/score", {}, 400, "请输入姓名"},
      {"/api/score", {{"name", "Tom"}}, 400, "两到四个"},
      {"/api/score", {{"name", "王浩宇明天"}}, 400, "两到四个"},
      {"/api/score", {{"name", "王 浩"}}, 400, "两到四个"},
      {"/api/score", {{"name", "王兙"}}, 400, "查不到笔画或读音：兙"},
      {"/api/score", {{"name", "王浩"}, {"name", "李"}}, 400, "参数重复"},
      {"/api/score", {{"name", "王浩"}, {"<x>", "1"}}, 400, "不认识的参数：?x?"},
      {"/api/score", {{"name", "\xFF\xFE"}}, 400, "无法识别"},
      {"/api/report", {{"name", "王浩"}, {"birth", "2023-02-30T10:00"}}, 400, "出生时间无效"},
      {"/api/report", {{"name", "王浩"}, {"birth", "1850-01-01T10:00"}}, 400, "出生时间无效"},
      {"/api/report", {{"name", "王浩"}, {"birth", "2024-03-10"}}, 400, "出生时间无效"},
      {"/api/report", {{"name", "王浩"}, {"birth", "2024-03-10T08:30"}, {"zi", "noon"}}, 400, "子时"},
      {"/api/best", {{"surname", "Li"}}, 400, "姓氏"},
      {"/api/best", {{"surname", "李"}, {"sex", "x"}}, 400, "性别"},
      {"/api/best", {{"surname", "李"}, {"top", "201"}}, 400, "top"},
      {"/api/best", {{"surname", "李"}, {"top", "1e3"}}, 400, "top"},
      {"/api/best", {{"surname", "李"}, {"want", "风"}}, 400, "五行"},
      {"/api/best", {{"surname", "李"}, {"pattern", "PQ"}}, 400, "平仄"},
      {"/api/best", {{"surname", "李"}, {"ranking", "score"}}, 400, "排序"},
      {"/api/best", {{"surname", "李"}, {"doubled", "yes"}}, 400, "开关"},
      {"/api/best", {{"surname", "李"}, {"variety", "101"}}, 400, "variety"},
      {"/api/best", {{"surname", "李"}, {"length", "1"}, {"include", "明"}, {"include_at", "2"}}, 400, "单字名"},
      {"/api/source", {{"name", "孟浩然"}}, 400, "一到两个汉字"},
      {"/api/homophone", {{"name", "ab"}}, 400, "两到四个"},
      {"/api/char", {{"c", "a"}}, 400, "汉字"},
      {"/api/nothing", {}, 404, "没有这个接口"},
  };
  for (const auto& c : cases) {
    const Reply r = Get(c.path, c.args);
    EXPECT_EQ(r.status, c.status) << c.path << " " << r.body;
    EXPECT_EQ(r.contentType, "application/json; charset=utf-8") << c.path;
    EXPECT_EQ(r.body.rfind("{\"error\":\"", 0), 0u) << r.body;
    EXPECT_NE(r.body.find(c.says), std::string::npos) << c.path << " " << r.body;
    EXPECT_EQ(Header(r, "Cache-Control"), "no-store");
  }
  const Reply post = Ask(*routes_, "POST", "/api/score");
  EXPECT_EQ(post.status, 405);
  EXPECT_EQ(Header(post, "Allow"), "GET");
  EXPECT_EQ(post.body, "{\"error\":\"这个接口只接受 GET 请求\"}");
  // Outside /api/ a refusal stays as it was: an empty text body.
  const Reply other = Ask(*routes_, "GET", "/nothing");
  EXPECT_EQ(other.status, 404);
  EXPECT_EQ(other.contentType, "text/plain");
  EXPECT_EQ(other.body, "");
}

TEST_F(ApiRoutes, WithoutThePoemLibrarySourcesAre503AndReportsGoOn) {
  Routes bare;
  AddApiRoutes(bare, std::make_shared<api::Facts>());
  const Reply source = Ask(bare, "GET", "/api/source", {{"name", "浩然"}});
  EXPECT_EQ(source.status, 503);
  EXPECT_NE(source.body.find("诗词库"), std::string::npos);
  const Reply report = Ask(bare, "GET", "/api/report", {{"name", "孟浩然"}});
  EXPECT_EQ(report.status, 200);
  EXPECT_NE(report.body.find("\"source\":null"), std::string::npos);
  // The score is the same number without the three talents' table only when the table has no
  // verdict to add; the report then carries no verdict.
  EXPECT_EQ(report.body.find("\"explanation\""), std::string::npos);
}

TEST(WebApp, ServesOnlyItsFilesWithTheirPolicyAndCaching) {
  nw::test::TempDir dir;
  auto write = [&](const char* name, const std::string& text) { std::ofstream(dir.path() / name) << text; };
  write("index.html", "<link rel=\"stylesheet\" href=\"app.css\"><script src=\"app.js\" defer></script>");
  write("app.css", "body{}");
  write("app.js", "'use strict';");
  write("secret.txt", "not served");
  auto app = WebApp::Load(dir.path());
  ASSERT_TRUE(app) << app.error();
  Routes routes;
  routes.Get("/", [](const Request&) { return Reply{200, "text/plain", "banner", {}}; });
  AddWebApp(routes, std::make_shared<const WebApp>(std::move(*app)));
  auto get = [&](std::string_view path) {
    bool known = false;
    const Route* r = routes.Find("GET", path, known);
    return r ? (*r)(Request{"GET", path, "", {}}) : Reply{404, "", "", {}};
  };
  const Reply page = get("/");
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_TRUE(std::regex_search(page.body, std::regex("href=\"app\\.css\\?v=[0-9a-f]{8}\"")));
  EXPECT_TRUE(std::regex_search(page.body, std::regex("src=\"app\\.js\\?v=[0-9a-f]{8}\"")));
  EXPECT_EQ(Header(page, "Cache-Control"), "no-cache");
  EXPECT_NE(Header(page, "Content-Security-Policy").find("default-src 'self'; script-src 'self';"), std::string::npos);
  EXPECT_EQ(Header(page, "Content-Security-Policy").find("unsafe-inline"), std::string::npos);
  const Reply script = get("/app.js");
  EXPECT_EQ(script.contentType, "text/javascript; charset=utf-8");
  EXPECT_EQ(Header(script, "Cache-Control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(get("/app.css").contentType, "text/css; charset=utf-8");
  for (const char* path : {"/secret.txt", "/../app.js", "/web/app.js", "//app.js", "/app.js/"})
    EXPECT_EQ(get(path).status, 404) << path;

  write("index.html", "<p>no links</p>");
  EXPECT_FALSE(WebApp::Load(dir.path()));
  std::filesystem::remove(dir.path() / "app.js");
  const auto missing = WebApp::Load(dir.path());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.kind(), ErrorKind::kIo);
  EXPECT_NE(missing.error().find("app.js"), std::string::npos);
}

// One GET over a socket; the whole answer, headers included.
std::string Fetch(int port, const std::string& request) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval wait{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string out;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buf[4096];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

TEST_F(ApiRoutes, TheTransportDecodesArgumentsAndSendsTheHeaders) {
  ServerOptions options;
  options.port = 0;
  options.workers = 1;
  QueryServer server(*routes_, options);
  const auto bound = server.Bind();
  ASSERT_TRUE(bound) << bound.error();
  std::thread runner([&] { server.Run(); });
  const std::string ok = Fetch(server.port(), "GET /api/char?c=%E6%B5%A9 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_NE(ok.find("HTTP/1.1 200"), std::string::npos) << ok;
  EXPECT_NE(ok.find("X-Content-Type-Options: nosniff"), std::string::npos);
  EXPECT_NE(ok.find("{\"chars\":[{\"char\":\"浩\",\"pinyin\":\"hao4\""), std::string::npos) << ok;
  // '+' is a space: a name with a space in it is no name.
  const std::string spaced =
      Fetch(server.port(), "GET /api/score?name=%E7%8E%8B+%E6%B5%A9 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_NE(spaced.find("HTTP/1.1 400"), std::string::npos) << spaced;
  const std::string post = Fetch(server.port(),
                                 "POST /api/score HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nConnection: close\r\n\r\nab");
  EXPECT_NE(post.find("HTTP/1.1 405"), std::string::npos) << post;
  EXPECT_NE(post.find("Allow: GET"), std::string::npos);
  EXPECT_NE(post.find("{\"error\":"), std::string::npos);
  server.Stop();
  runner.join();
}

}  // namespace
}  // namespace nw::service
