// The knowledge site: articles, dictionary indexes, character pages, surname origins, 百家姓.
#include "service/knowledge/knowledge_site.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "net/http.h"
#include "service/handler.h"
#include "service/knowledge/knowledge_routes.h"
#include "service/server.h"
#include "tests/service/service_fixture.h"
#include "tests/support/test_support.h"
#include "text/config.h"
#include "text/gbk.h"

namespace nw::service {
namespace {

using nw::test::gbk;
using nw::test::ReadFileBytes;
using nw::test::SourceDir;
using nw::test::utf8;

const KnowledgeSite& Site() { return KnowledgeSite::Builtin(); }

std::string Page(const std::string& path) {
  auto p = Site().Page(path);
  return p ? utf8(*p) : std::string();
}

// Every href of a page, in order.
std::vector<std::string> Links(const std::string& html) {
  std::vector<std::string> out;
  static const std::regex href("href=\"([^\"]*)\"");
  for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

std::size_t Chars(const std::string& utf8Text) {
  std::size_t n = 0;
  for (unsigned char c : utf8Text) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(KnowledgeSite, EveryArticleAnswersWithItsTitleAndABody) {
  const std::string titles = ReadFileBytes(SourceDir() / "data/texts/articles.txt");
  std::vector<std::string> t;
  for (std::size_t at = 0; at < titles.size();) {
    std::size_t nl = titles.find('\n', at);
    std::string line = titles.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) t.push_back(line);
    at = nl == std::string::npos ? titles.size() : nl + 1;
  }
  ASSERT_EQ(t.size(), 366u);
  ASSERT_EQ(Site().ArticleCount(), 366u);
  static const std::regex para("<p>([^<]*)</p>");
  for (int n = 1; n <= 366; ++n) {
    const std::string html = Page("/P20090828/page2/2009_05_09_" + std::to_string(n) + ".htm");
    ASSERT_NE(html.find("<h2>" + t[n - 1] + "</h2>"), std::string::npos) << n;
    std::size_t body = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), para), end; it != end; ++it)
      body += Chars((*it)[1]);
    EXPECT_GE(body, 200u) << "article " << n << " " << t[n - 1];
    EXPECT_LE(body, 600u) << "article " << n << " " << t[n - 1];
  }
}

TEST(KnowledgeSite, UnknownPathsGiveNoPage) {
  for (const char* p : {"/P20090828/page2/2009_05_09_0.htm", "/P20090828/page2/2009_05_09_367.htm",
                        "/P20090828/page2/2009_05_09_01.htm", "/P20090828/page2/2009_05_09_1x.htm",
                        "/P20090828/page2/2009_05_09_.htm", "/P20090828/html2/qqq.htm",
                        "/P20090828/html/0.htm", "/P20090828/html/99.htm", "/P20090828/zi/B0A0.htm",
                        "/P20090828/zi/D7FA.htm", "/P20090828/zi/8140.htm", "/P20090828/zi/b0a1.htm",
                        "/P20090828/zi/../../etc/passwd", "/P20090828/", "/other"})
    EXPECT_FALSE(Site().Page(p)) << p;
}

// The character links reached from an index through its second-level pages, each counted.
std::map<std::string, int> CharsReached(const std::string& index, const std::string& dir) {
  std::map<std::string, int> seen;
  std::set<std::string> pages;
  for (const std::string& l : Links(Page(index)))
    if (l.rfind(dir, 0) == 0 && l.size() > dir.size() && l.find('/', dir.size()) == std::string::npos &&
        !(l.size() - dir.size() == 5 && l[dir.size()] >= 'A' &&
          l[dir.size()] <= 'Z'))  // not the letter pages
      pages.insert(l);
  for (const std::string& p : pages)
    for (const std::string& l : Links(Page(p)))
      if (l.rfind("/P20090828/zi/", 0) == 0) ++seen[l];
  return seen;
}

TEST(KnowledgeSite, EachIndexListsEveryGb2312HanziExactlyOnce) {
  ASSERT_EQ(Gb2312Hanzi().size(), 6763u);
  for (const auto& [index, dir] :
       {std::pair<std::string, std::string>{"/P20090828/html2/", "/P20090828/html2/"},
        {"/P20090828/html/", "/P20090828/html/"}}) {
    const auto seen = CharsReached(index, dir);
    EXPECT_EQ(seen.size(), 6763u) << index;
    for (const auto& [link, count] : seen) EXPECT_EQ(count, 1) << index << " " << link;
    for (const auto& [link, count] : seen) ASSERT_TRUE(Site().Page(link)) << link;
  }
  // The letter pages lead to the syllables that start with them.
  const std::string z = Page("/P20090828/html2/Z.htm");
  EXPECT_NE(z.find("/P20090828/html2/zhong.htm"), std::string::npos);
  EXPECT_EQ(z.find("/P20090828/html2/an.htm"), std::string::npos);
}

TEST(KnowledgeSite, CharacterPagesShowWhatNamecliSays) {
  // Every 53rd character, plus ones whose forms differ between the two counts.
  std::string query;
  const auto& all = Gb2312Hanzi();
  for (std::size_t i = 0; i < all.size(); i += 53) query += utf8(all[i]) + "\n";
  for (const char* c : {"浩", "华", "郑", "琳", "一", "齄"}) query += std::string(c) + "\n";
  nw::test::TempDir dir;
  const std::string input = (dir.path() / "chars.txt").string();
  {
    FILE* f = std::fopen(input.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(query.data(), 1, query.size(), f);
    std::fclose(f);
  }
  FILE* p = popen(("\"" NW_NAMECLI "\" char - < \"" + input + "\"").c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ASSERT_EQ(pclose(p), 0);
  static const std::regex line("(\\S+) kangxi=(\\d+) simplified=(-?\\d+) element=(\\S*) pinyin=(\\S*)");
  int checked = 0;
  for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
    const std::string ch = (*it)[1];
    const std::string g = gbk(ch);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X", static_cast<unsigned char>(g[0]),
                  static_cast<unsigned char>(g[1]));
    const std::string html = Page(std::string("/P20090828/zi/") + hex + ".htm");
    ASSERT_FALSE(html.empty()) << ch;
    const std::string element = (*it)[4];
    EXPECT_NE(html.find("<h1>" + ch + "</h1>"), std::string::npos) << ch;
    EXPECT_NE(html.find(">" + std::string((*it)[5]) + "</a>"), std::string::npos) << ch;
    EXPECT_NE(html.find(">" + std::string((*it)[3]) + "</a>"), std::string::npos) << ch;
    EXPECT_NE(html.find("康熙笔画</td><td>" + std::string((*it)[2]) + "</td>"), std::string::npos) << ch;
    EXPECT_NE(html.find("五行</td><td>" + (element.empty() ? std::string("未收录") : element) + "</td>"),
              std::string::npos)
        << ch;
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>((all.size() + 52) / 53 + 6));
}

TEST(KnowledgeSite, OriginsAndBaijiaxingLinkEachOther) {
  const std::string origins = Page("/P20090828/page3/index.htm");
  static const std::regex anchor("<h3><a name=\"s(\\d+)\"></a>([^<]+)姓</h3>");
  std::map<std::string, std::string> byAnchor;
  for (std::sregex_iterator it(origins.begin(), origins.end(), anchor), end; it != end; ++it)
    byAnchor["#s" + std::string((*it)[1])] = (*it)[2];
  EXPECT_GE(byAnchor.size(), 100u);
  for (const char* s : {"王", "李", "张", "刘", "陈"})
    EXPECT_NE(origins.find(std::string(">") + s + "姓</h3>"), std::string::npos) << s;

  const std::string bjx = Page("/P20090828/gzzs/bjx.htm");
  EXPECT_NE(bjx.find(">赵</a>"), std::string::npos);
  EXPECT_NE(bjx.find("第五言福，百家姓终。"), std::string::npos);
  // Every surname link lands on the origin of that very surname.
  static const std::regex link("<a href=\"/P20090828/page3/index.htm(#s\\d+)\">([^<]+)</a>");
  int links = 0;
  for (std::sregex_iterator it(bjx.begin(), bjx.end(), link), end; it != end; ++it, ++links)
    EXPECT_EQ(byAnchor[(*it)[1]], std::string((*it)[2]));
  EXPECT_GE(links, 95);
  // 马 inside the compound 司马 is not the surname 马; the rhyme's text is kept whole.
  EXPECT_NE(bjx.find("司马"), std::string::npos);
  EXPECT_EQ(bjx.find("司<a"), std::string::npos);
}

TEST(KnowledgeSite, QueryServiceServesThePagesOverHttp) {
  nw::test::TempDir dir;
  test::BuildSeed(dir.path() / "poems.db", {});
  auto opened = QueryHandler::Open(dir.path() / "poems.db", config::Value("NW_QUERY_KEY"), Limits{},
                                   [] { return DateTime{2024, 5, 6, 13, 2, 3}; });
  ASSERT_TRUE(opened) << opened.error();
  const std::unique_ptr<QueryHandler> handler = std::move(*opened);
  ServerOptions o;
  o.port = 0;
  Routes routes = QueryRoutes(*handler);
  AddKnowledgeRoutes(routes, KnowledgeSite::Builtin());
  QueryServer server(std::move(routes), o);
  const auto bound = server.Bind();
  ASSERT_TRUE(bound) << bound.error();
  std::thread run([&] { server.Run(); });
  while (!server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  net::WebOptions get;
  get.post = false;
  EXPECT_NE(utf8(net::WebRequest(base + "/P20090828/page2/2009_05_09_1.htm", "", get).value_or({}))
                .find("宝宝起名的基本原则"),
            std::string::npos);
  EXPECT_NE(utf8(net::WebRequest(base + "/P20090828/gzzs/bjx.htm", "", get).value_or({})).find("百家姓"),
            std::string::npos);
  EXPECT_EQ(net::WebRequest(base + "/P20090828/page2/2009_05_09_999.htm", "", get).value_or({}), "");
  server.Stop();
  run.join();
}

}  // namespace
}  // namespace nw::service
