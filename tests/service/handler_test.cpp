/*
 * Tests QueryHandler, which takes a scrambled form body, answers a fixed set of SELECT shapes from
 * a seed poem database and returns the rows each prefixed by a GBK separator, filling the log when
 * it refuses a request or cuts a reply. The fixture builds one seed database per suite and opens
 * handlers on it with a clock that reads its now field, so the clock reply follows what a test
 * writes there. Further tests cover per-client rationing with ClientRate, the query time limit,
 * Open's failure kinds, and how BuildPoemDatabase counts poets, poems and skipped lines.
 */
#include "service/handler.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include "service/poemdb.h"
#include "tests/service/service_fixture.h"
#include "text/config.h"
#include "text/text.h"

namespace nw::service {
namespace {

using nw::test::gbk;
using nw::test::utf8;
using test::Body;

// The seed gets two sys entries, which the sys queries below read back.
class Handler : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new nw::test::TempDir;
    test::BuildSeed(Db(), {{"gonggao3", "1.0"}, {"gonggao4", "http://127.0.0.1/update"}});
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::filesystem::path Db() { return dir_->path() / "poems.db"; }

  // The clock lambda captures this and returns now, so a test that changes now between calls
  // changes the time the handler reports; after a failed open the failure is recorded and null is
  // returned.
  std::unique_ptr<QueryHandler> Open(Limits limits = {}) {
    auto h = QueryHandler::Open(Db(), config::Value("NW_QUERY_KEY"), limits, [this] { return now; });
    EXPECT_TRUE(h) << h.error();
    return h ? std::move(*h) : nullptr;
  }
  // The reply in UTF-8 with the separator shown as "|".
  static std::string Shown(const std::string& reply) { return utf8(ReplaceAll(reply, gbk("々☆"), "|")); }

  // Clock value for every handler this fixture opens; tests may overwrite it.
  DateTime now{2024, 5, 6, 13, 2, 3};
  static nw::test::TempDir* dir_;
};
// Out-of-class definition of the static pointer, set in SetUpTestSuite and cleared in
// TearDownTestSuite.
nw::test::TempDir* Handler::dir_ = nullptr;

TEST_F(Handler, AnswersEveryQueryShapeInAStableOrder) {
  auto h = Open();
  struct Case {
    const char* query;
    const char* reply;
  } cases[] = {
      {"select zuo from zuo where  n_id=6",
       "|李白|杜甫|王维|孟浩然|王之涣|王翰|柳宗元|李绅|骆宾王|贺知章|白居易"},
      {"select z_id from zuo where  n_id=6", "|10|11|12|13|14|15|16|17|18|19|20"},
      {"select zuo from zuo where  n_id=1", "|佚名"},
      {"select z_id from zuo where  n_id=2", "|2|3"},
      {"select zuo from zuo where  n_id=9", ""},  // a dynasty without poems
      {"select title from poem where id1= 6 and  id2= 10", "|静夜思|望庐山瀑布|赠汪伦"},
      {"select title from poem where id1= 7 and  id2= 10", ""},
      {"select content from poem where  title like '%静夜思%'",
       "|床前明月光，疑是地上霜。<br>举头望明月，低头思故乡。"},
      // A title inside a longer one: only the first match in list order, the one the program reads.
      {"select content from poem where  title like '%相思%'",
       "|红豆生南国，春来发几枝。<br>愿君多采撷，此物最相思。"},
       // The exact poem: this title of this poet and dynasty only.
       {"select content from poem where  title='相思' and id1=6 and id2=12",
        "|红豆生南国，春来发几枝。<br>愿君多采撷，此物最相思。"},
       {"select content from poem where  title='相思' and id1=12 and id2=12", ""},
       {"select content from poem where  title='相' and id1=6 and id2=12", ""},
      {"select zhuangtai from sys where gongneng='gonggao3'", "|1.0"},
      {"select zhuangtai from sys where gongneng='gonggao4'", "|http://127.0.0.1/update"},
      {"select zhuangtai from sys where gongneng='gonggao9'", ""},
  };
  std::string log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    // Each accepted query must leave the log empty.
    EXPECT_EQ(Shown(h->Handle(Body("2", gbk(c.query)), log)), c.reply);
    EXPECT_EQ(log, "");
    // With the time-of-day prefix the answer is the same.
    EXPECT_EQ(Shown(h->Handle(Body("2", "9:5:7" + gbk("☆々☆") + gbk(c.query)), log)), c.reply);
  }
}

// The first reply, for now at 13:02:03, is in 12-hour form with the afternoon marker, so hour 13
// shows as 下午 1. Every hour from 0 to 23 must then parse back to the same time, which covers
// midnight and noon.
TEST_F(Handler, ClockTextReadsBackAsTheSameTimeAtEveryHour) {
  auto h = Open();
  std::string log;
  EXPECT_EQ(utf8(h->Handle(Body("3"), log)), "2024-5-6 下午 1:02:03");
  for (int hour = 0; hour < 24; ++hour) {
    now = {2024, 5, 6, hour, 7, 9};
    std::string text = h->Handle(Body("3"), log);
    EXPECT_EQ(net::ParseServiceClock(text), now) << utf8(text);
  }
}

// The title search is answered from the titles kept in memory: the same poem SQLite's LIKE finds
// first, for exact titles in any ASCII case, patterns, and titles that are not there.
TEST_F(Handler, TitleSearchFindsWhatLikeFinds) {
  // The reference is SQLite's own LIKE, taking the lowest id among the matching rows.
  auto h = Open();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  auto like = [db](const std::string& pattern) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT content FROM poem WHERE title LIKE ?1 ORDER BY id LIMIT 1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    std::string content;
    if (sqlite3_step(st) == SQLITE_ROW) content = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return content;
  };
  std::vector<std::string> patterns = {"静夜思", "%静夜思%", "%思", "静_思", "_", "%", "", "没有这首诗",
                                       "%没有%", "静夜思%%", "%_%"};
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT title FROM poem", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string title = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    patterns.push_back(title);
    std::string upper = title;
    // Only a to z are raised; the titles come back as UTF-8, whose multibyte characters use only
    // bytes from 0x80 up, so those bytes are left alone.
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    patterns.push_back(upper);
  }
  sqlite3_finalize(st);
  // Guards that the seed added its titles to the fixed patterns.
  ASSERT_GT(patterns.size(), 20u);
  for (const std::string& pattern : patterns) {
    SCOPED_TRACE(pattern);
    std::string log;
    // Single quotes are doubled as in an SQL string literal, so the pattern stays one literal: a'b
    // is sent as 'a''b'.
    std::string quoted = ReplaceAll(gbk(pattern), "'", "''");
    const std::string reply = h->Handle(Body("2", "select content from poem where title like '" + quoted + "'"), log);
    const std::string expected = like(pattern);
    // No match means an empty reply; otherwise exactly one row, prefixed by the separator.
    EXPECT_EQ(Shown(reply), expected.empty() ? "" : "|" + expected);
    EXPECT_EQ(log, "");
  }
  sqlite3_close(db);
}

TEST_F(Handler, HostileRequestsGetEmptyAnswersAndChangeNothing) {
  // The file bytes are taken before the handler opens and compared after it is destroyed, so any
  // write would show.
  const std::string before = test::FileBytes(Db());
  auto h = Open();
  const std::string title = "select content from poem where title like ";
  struct Case {
    std::string body;
    bool refused;  // false: a well-formed search that finds nothing
  } cases[] = {
      {"", true},
      {"garbage", true},
      {"AC=", true},
      {"AC=xyz&SQL=1A", true},
      {"SQL=" + net::ScrambleText("select zuo from zuo where n_id=6", config::Value("NW_QUERY_KEY")), true},
      {Body("2", "select zuo from zuo where n_id=6", "99,98,97,96,95,94"), true},  // another key
      {Body("2") + "&" + Body("2", "select zuo from zuo where n_id=6"), true},     // AC given twice
      {Body("4", "select zuo from zuo where n_id=6"), true},
      {Body("2", "select zuo from zuo where n_id=6; drop table zuo"), true},
      {Body("2", "drop table poem"), true},
      {Body("2", "delete from poem"), true},
      {Body("2", "update sys set zhuangtai='9.9' where gongneng='gonggao3'"), true},
      {Body("2", "select * from sqlite_master"), true},
      {Body("2", "select zuo from secrets where n_id=6"), true},
      {Body("2", "select zuo from zuo where n_id=6 or 1=1"), true},
      {Body("2", title + "'%' union select zuo from zuo --%'"), true},
      {Body("2", title + "'%'; drop table poem; --%'"), true},
      {Body("2", std::string(70'000, 'x')), true},
      // Quotes and key words inside a title are only text to look for.
      {Body("2", title + "'%x'' or ''1''=''1%'"), false},
      {Body("2", title + "'%" + gbk("静夜思") + "''); drop table poem; --%'"), false},
  };
  std::string log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 120));
    // Refused or not, every case gets an empty reply; only the refused ones write to the log.
    EXPECT_EQ(h->Handle(c.body, log), "");
    EXPECT_EQ(!log.empty(), c.refused) << log;
  }
  h.reset();
  EXPECT_TRUE(test::FileBytes(Db()) == before);
}

// With maxRows 3 the eleven poets of dynasty 6 are cut to the first three, and the log says "cut".
TEST_F(Handler, RowLimitCutsTheReply) {
  Limits limits;
  limits.maxRows = 3;
  auto h = Open(limits);
  std::string log;
  EXPECT_EQ(Shown(h->Handle(Body("2", "select zuo from zuo where n_id=6"), log)), "|李白|杜甫|王维");
  EXPECT_NE(log.find("cut"), std::string::npos);
  // A title search that matches every poem still sends one poem, and that is no cut reply.
  std::string all = h->Handle(Body("2", "select content from poem where title like '%'"), log);
  // Two parts: the empty text before the first separator and the single poem.
  EXPECT_EQ(SplitText(all, std::string(net::kQuerySeparator)).size(), 2u) << Shown(all);
  EXPECT_EQ(log, "");
}

// Four threads make 200 calls each on one handler; any reply that differs from the single-threaded
// one is counted atomically.
TEST_F(Handler, ServesSeveralThreadsAtOnce) {
  auto h = Open();
  std::string log;
  const std::string expected = h->Handle(Body("2", "select zuo from zuo where n_id=6"), log);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      std::string l;
      for (int i = 0; i < 200; ++i)
        if (h->Handle(Body("2", "select zuo from zuo where n_id=6"), l) != expected) ++wrong;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

TEST_F(Handler, PatternSearchesAreRationedPerClientAndNothingElseIs) {
  Limits limits;
  limits.patterns = {0.5, 3, 0};  // three in a row, then one every two seconds
  auto h = Open(limits);
  const std::string pattern = Body("2", gbk("select content from poem where title like '%相思%'"));
  // The first three pattern searches from one address pass.
  for (int i = 0; i < 3; ++i) {
    const QueryAnswer a = h->Answer(pattern, "127.0.0.2");
    EXPECT_FALSE(a.busy) << i;
    EXPECT_NE(a.reply, "") << i;
  }
  const QueryAnswer refused = h->Answer(pattern, "127.0.0.2");
  EXPECT_TRUE(refused.busy);
  EXPECT_EQ(refused.reply, "");
  EXPECT_NE(refused.log.find("title search by pattern refused: over 0.5 a second"), std::string::npos) << refused.log;
  EXPECT_FALSE(h->Answer(pattern, "127.0.0.3").busy);  // another address has its own
  // What the program asks is never rationed, from the same address.
  for (const char* query : {"select content from poem where title like '静夜思'",
                            "select content from poem where title='相思' and id1=6 and id2=12",
                            "select zuo from zuo where n_id=6"}) {
    const QueryAnswer a = h->Answer(Body("2", gbk(query)), "127.0.0.2");
    EXPECT_FALSE(a.busy) << query;
    EXPECT_NE(a.reply, "") << query;
  }
}

// Three rules are shown: at most two entries running at once over all addresses, a burst of four
// per address, and a refill of two a second.
TEST(ClientRate, EachAddressHasItsBurstThenItsRateAndTheServiceACapOnThoseRunning) {
  ClientRate rate({2, 4, 2});
  const auto t0 = ClientRate::Clock::now();
  // The cap: two running at once, whoever asks.
  {
    // a and b take both running slots, so c is refused with a message about running.
    auto a = rate.Enter("a", t0), b = rate.Enter("b", t0);
    ASSERT_TRUE(a && b);
    auto c = rate.Enter("c", t0);
    EXPECT_FALSE(c);
    EXPECT_NE(c.error().find("running"), std::string::npos) << c.error();
    *a = ClientRate::Slot();  // done
    EXPECT_TRUE(rate.Enter("c", t0));
  }
  // "a" has 3 of its 4 left; then 2 a second come back.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rate.Enter("a", t0)) << i;
  auto over = rate.Enter("a", t0);
  EXPECT_FALSE(over);
  EXPECT_NE(over.error().find("over 2 a second"), std::string::npos) << over.error();
  // 500 ms at two a second gives back exactly one entry (0.5 × 2 = 1), so a second one at the same
  // moment is refused.
  EXPECT_TRUE(rate.Enter("a", t0 + std::chrono::milliseconds(500)));
  EXPECT_FALSE(rate.Enter("a", t0 + std::chrono::milliseconds(500)));
  // Quiet for long: the burst again, never more.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(rate.Enter("a", t0 + std::chrono::hours(1))) << i;
  EXPECT_FALSE(rate.Enter("a", t0 + std::chrono::hours(1)));
}

// 40,000 rows over 500 poets, and a time limit of 0 ms; the pattern search for a title that
// matches nothing must stop with an empty reply and a log that mentions time.
TEST(QueryHandler, QueryTimeLimitStopsALongSearch) {
  nw::test::TempDir dir;
  std::stringstream tsv;
  for (int i = 0; i < 40'000; ++i)
    tsv << "6\t"
        << "poet" << i % 500 << "\ttitle " << i << "\tline<br>line\n";
  BuildStats stats;
  const auto built = BuildPoemDatabase(tsv, dir.path() / "big.db", {}, stats);
  ASSERT_TRUE(built) << built.error();
  Limits limits;
  limits.queryTime = std::chrono::milliseconds(0);
  auto h = QueryHandler::Open(dir.path() / "big.db", config::Value("NW_QUERY_KEY"), limits, {});
  ASSERT_TRUE(h) << h.error();
  std::string log;
  EXPECT_EQ((*h)->Handle(Body("2", "select content from poem where title like '%zzz%'"), log), "");
  EXPECT_NE(log.find("time"), std::string::npos) << log;
}

// Each way of failing has its own error kind and message: a missing file, a file without tables
// and a key with no numbers.
TEST(QueryHandler, OpenFailsWithoutAUsableDatabaseOrKey) {
  nw::test::TempDir dir;
  std::ofstream(dir.path() / "empty.db") << "";
  test::BuildSeed(dir.path() / "poems.db", {});
  const struct {
    const char* file;
    const char* key;
    ErrorKind kind;
    const char* says;
  } cases[] = {
      {"missing.db", "1,2", ErrorKind::kUnavailable, "no database at "},
      {"empty.db", "1,2", ErrorKind::kUnavailable, "no such table"},
      {"poems.db", "", ErrorKind::kInvalidInput, "the query key has no numbers"},
  };
  for (const auto& c : cases) {
    const auto h = QueryHandler::Open(dir.path() / c.file, c.key, {}, {});
    ASSERT_FALSE(h) << c.file;
    EXPECT_EQ(h.kind(), c.kind) << c.file;
    EXPECT_NE(h.error().find(c.says), std::string::npos) << h.error();
  }
}

// Comment and blank lines are skipped without being counted; dynasties 0 and 15, the non-numeric
// dynasty, the empty poet and the line with three fields make the five skipped lines. The same
// name under another dynasty is a second poet, and a line ending in CRLF is accepted.
TEST(PoemDatabase, BuildsPoetsPerDynastyAndSkipsBadLines) {
  nw::test::TempDir dir;
  std::stringstream tsv(
      "# comment\n"
      "6\t李白\t静夜思\t床前明月光<br>疑是地上霜\r\n"
      "\n"
      "7\t李白\t同名\t另一位\n"  // same name, other dynasty: another poet
      "6\t李白\t赠汪伦\t李白乘舟将欲行\n"
      "0\t甲\t乙\t丙\n"
      "15\t甲\t乙\t丙\n"
      "x\t甲\t乙\t丙\n"
      "6\t\t乙\t丙\n"
      "6\t甲\t乙\n");
  BuildStats stats;
  const auto built = BuildPoemDatabase(tsv, dir.path() / "p.db", {{"gonggao3", "2.0"}}, stats);
  ASSERT_TRUE(built) << built.error();
  EXPECT_EQ(stats.poets, 2u);
  EXPECT_EQ(stats.poems, 3u);
  EXPECT_EQ(stats.skipped, 5u);

  auto opened = QueryHandler::Open(dir.path() / "p.db", config::Value("NW_QUERY_KEY"), {}, {});
  ASSERT_TRUE(opened) << opened.error();
  const std::unique_ptr<QueryHandler> h = std::move(*opened);
  std::string log;
  // The dynasty 7 poet is the second poet built, so its id is 2.
  EXPECT_EQ(h->Handle(Body("2", "select z_id from zuo where n_id=7"), log), gbk("々☆2"));
  EXPECT_EQ(h->Handle(Body("2", "select title from poem where id1=6 and id2=1"), log),
            gbk("々☆静夜思々☆赠汪伦"));
  EXPECT_EQ(h->Handle(Body("2", "select zhuangtai from sys where gongneng='gonggao3'"), log), gbk("々☆2.0"));

  // A build that cannot finish leaves no file behind.
  std::stringstream again("6\t甲\t乙\t丙\n");
  // The parent directories do not exist, so the build fails with kIo and must create none of them.
  const auto failed = BuildPoemDatabase(again, dir.path() / "no" / "such" / "p.db", {}, stats);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.kind(), ErrorKind::kIo);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));
}

// The committed seed must build with no skipped lines and with at least 30 poems and 20 poets.
TEST(PoemDatabase, CommittedSeedCoversSeveralDynasties) {
  nw::test::TempDir dir;
  std::ifstream in(test::SeedPath(), std::ios::binary);
  ASSERT_TRUE(in) << test::SeedPath();
  BuildStats stats;
  const auto built = BuildPoemDatabase(in, dir.path() / "seed.db", ConfiguredSysValues(), stats);
  ASSERT_TRUE(built) << built.error();
  EXPECT_EQ(stats.skipped, 0u);
  EXPECT_GE(stats.poems, 30u);
  EXPECT_GE(stats.poets, 20u);
}

}  // namespace
}  // namespace nw::service
