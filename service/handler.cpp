/*
 * Answers the query service's scrambled form bodies by running one of six fixed, prepared,
 * read-only SQLite statements and returning the values as one GBK text. Answer parses the form,
 * unscrambles the action and the query, picks the statement for the query's shape, binds its
 * values and steps it under a deadline that a progress handler enforces. The values are UTF-8 in
 * the database and GBK in the request and the reply. Connections come from a pool that reuses idle
 * ones and opens more on demand, and every path through Answer that took a connection gives it
 * back. A title search is resolved to a poem id from a title list loaded once in Open, and a
 * search by pattern must first pass a per-client rate and a service-wide cap.
 */
#include "service/handler.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "net/extract.h"
#include "net/remote.h"
#include "service/shapes.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::service {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One statement per query shape, in the order of Shape.
constexpr std::array<const char*, 6> kStatements = {
    "SELECT zuo FROM zuo WHERE n_id = ?1 ORDER BY z_id LIMIT ?3",
    "SELECT z_id FROM zuo WHERE n_id = ?1 ORDER BY z_id LIMIT ?3",
    "SELECT title FROM poem WHERE id1 = ?1 AND id2 = ?2 ORDER BY id LIMIT ?3",
    "SELECT content FROM poem WHERE id = ?1 LIMIT ?3",  // the title search's poem, found in Pool::titles
    "SELECT zhuangtai FROM sys WHERE gongneng = ?1 ORDER BY rowid LIMIT ?3",
    "SELECT content FROM poem WHERE id1 = ?1 AND id2 = ?2 AND title = ?4 ORDER BY id LIMIT ?3",
};

// One read-only database connection whose statements are prepared once, in kStatements order. One
// thread uses it at a time, between the pool's Take and Give, which is what its no-mutex open mode
// requires.
struct Connection {
  sqlite3* db = nullptr;
  std::array<sqlite3_stmt*, kStatements.size()> statements{};
  // When the running statement must stop; it is set just before each statement is stepped and read
  // by PastDeadline.
  SteadyClock::time_point deadline;

  // Also runs when OpenConnection fails part way: in SQLite, finalizing a null statement and
  // closing a null handle do nothing, so a partly built connection is released as well.
  ~Connection() {
    for (auto* s : statements) sqlite3_finalize(s);
    sqlite3_close(db);
  }
};

// Progress callback: a nonzero return makes SQLite interrupt the running statement, which then
// fails with SQLITE_INTERRUPT; Answer logs that as running out of time.
int PastDeadline(void* conn) { return SteadyClock::now() > static_cast<Connection*>(conn)->deadline ? 1 : 0; }

Result<std::unique_ptr<Connection>> OpenConnection(const std::filesystem::path& path) {
  auto c = std::make_unique<Connection>();
  // SQLite can allocate a handle even when the open fails, so that handle's message is used when
  // there is one.
  if (sqlite3_open_v2(path.c_str(), &c->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    return Error{c->db ? sqlite3_errmsg(c->db) : "cannot open the database", ErrorKind::kIo};
  // Read-only twice over: the file handle and the connection.
  sqlite3_exec(c->db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
  for (std::size_t i = 0; i < kStatements.size(); ++i) {
    // A statement that fails to prepare, for example over a table the file lacks, makes the
    // connection unavailable; this is the error Open gives for a database without its tables.
    if (sqlite3_prepare_v3(c->db, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &c->statements[i],
                           nullptr) != SQLITE_OK)
      return Error{sqlite3_errmsg(c->db), ErrorKind::kUnavailable};
  }
  // The callback gets the Connection's address, which stays the same because the object lives on
  // the heap and only the unique_ptr moves in and out of the pool. SQLite calls it about every
  // 1000 virtual-machine steps, so a deadline is noticed at that granularity.
  sqlite3_progress_handler(c->db, 1000, &PastDeadline, c.get());
  return c;
}

// The two form fields; nullopt when either is missing or given twice.
struct Form {
  std::string ac, sql;
};

// Form encoding: '+' becomes a space before percent-decoding, so an encoded plus stays a plus;
// "a+b%2B" becomes "a b+".
std::string FormDecode(std::string_view v) {
  std::string plus(v);
  for (char& c : plus)
    if (c == '+') c = ' ';
  return net::PercentDecode(plus);
}

// Fields other than AC and SQL are skipped. SQL may be absent, in which case it is empty, which
// only matters once the action asks for a query.
std::optional<Form> ParseForm(std::string_view body) {
  Form f;
  bool haveAc = false, haveSql = false;
  for (const auto& pair : SplitText(body, "&")) {
    std::size_t eq = pair.find('=');
    // A pair without '=' rejects the whole body, as does a second AC or a second SQL.
    if (eq == std::string::npos) return std::nullopt;
    std::string_view name = std::string_view(pair).substr(0, eq);
    std::string value = FormDecode(std::string_view(pair).substr(eq + 1));
    if (name == "AC") {
      if (haveAc) return std::nullopt;
      f.ac = std::move(value);
      haveAc = true;
    } else if (name == "SQL") {
      if (haveSql) return std::nullopt;
      f.sql = std::move(value);
      haveSql = true;
    }
  }
  if (!haveAc) return std::nullopt;
  return f;
}

// ASCII letters in lower case, as LIKE compares them; other bytes as they are.
std::string FoldedAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// Every poem title in memory, so that a title search (`title like '…'`) never scans the poem
// table: an exact title is one hash lookup, a pattern a pass over the titles alone.
struct TitleList {
  std::vector<std::pair<sqlite3_int64, std::string>> byId;  // UTF-8, in id order
  // Maps each case-folded title to the id of its first poem; emplace in Load keeps the first,
  // lowest id when several titles fold alike.
  std::unordered_map<std::string, sqlite3_int64> firstByFolded;

  Result<void> Load(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, title FROM poem ORDER BY id", -1, &st, nullptr) != SQLITE_OK)
      return Error{sqlite3_errmsg(db), ErrorKind::kUnavailable};
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(st, 1);
      // A null title is kept as an empty string, so every row still has its place in byId.
      byId.emplace_back(sqlite3_column_int64(st, 0), t ? reinterpret_cast<const char*>(t) : "");
      firstByFolded.emplace(FoldedAscii(byId.back().second), byId.back().first);
    }
    sqlite3_finalize(st);
    return {};
  }

  // The first poem (by id) whose title is LIKE `pattern`; a pattern's pass stops at `deadline`
  // (with `late` set), as a statement would.
  std::optional<sqlite3_int64> First(const std::string& pattern, SteadyClock::time_point deadline,
                                     bool& late) const {
    late = false;
    // With neither wildcard, LIKE is an equality that ignores ASCII case only, so the folded map
    // answers it in one lookup: "Title" and "TITLE" find the same poem.
    if (pattern.find_first_of("%_") == std::string::npos) {
      auto it = firstByFolded.find(FoldedAscii(pattern));
      return it == firstByFolded.end() ? std::nullopt : std::optional(it->second);
    }
    for (std::size_t i = 0; i < byId.size(); ++i) {
      // The clock is read once per 1024 titles, starting with the first, so the pass can run up to
      // 1023 comparisons past the deadline.
      if (i % 1024 == 0 && SteadyClock::now() > deadline) {
        late = true;
        return std::nullopt;
      }
      // sqlite3_strlike takes the pattern first and returns 0 on a match; with escape 0, no
      // character escapes % or _. Titles are tried in id order, so the first match has the lowest
      // id.
      if (sqlite3_strlike(pattern.c_str(), byId[i].second.c_str(), 0) == 0) return byId[i].first;
    }
    return std::nullopt;
  }
};

}  // namespace

// State shared by all requests. The path and the title list are fixed after Open, the pattern rate
// has its own lock, and mutex guards only idle.
struct QueryHandler::Pool {
  explicit Pool(RateLimit patternLimit) : patterns(patternLimit) {}
  std::filesystem::path path;
  TitleList titles;
  ClientRate patterns;
  std::mutex mutex;
  std::vector<std::unique_ptr<Connection>> idle;

  // Hands out the most recently returned idle connection. With none idle it opens a new one, so
  // the pool grows to the largest number of requests that ran at once and never shrinks.
  Result<std::unique_ptr<Connection>> Take() {
    {
      std::lock_guard lock(mutex);
      if (!idle.empty()) {
        auto c = std::move(idle.back());
        idle.pop_back();
        return c;
      }
    }
    // The connection is opened outside the lock, so a slow open does not hold up other requests
    // that give or take connections.
    return OpenConnection(path);
  }
  void Give(std::unique_ptr<Connection> c) {
    std::lock_guard lock(mutex);
    idle.push_back(std::move(c));
  }
};

// Checks the file and the key, then opens one connection to load the titles; that connection joins
// the pool, so the first request needs no new one.
Result<std::unique_ptr<QueryHandler>> QueryHandler::Open(const std::filesystem::path& db, std::string key,
                                                         Limits limits, Now now) {
  if (!std::filesystem::is_regular_file(db))
    return Error{"no database at " + db.string(), ErrorKind::kUnavailable};
  // The key is tried on an empty text, and a failure is reported as the key having no numbers.
  if (!net::UnscrambleText("", key)) return Error{"the query key has no numbers", ErrorKind::kInvalidInput};
  auto pool = std::make_unique<Pool>(limits.patterns);
  pool->path = db;
  auto first = OpenConnection(db);
  if (!first) return first.failure();
  if (auto titles = pool->titles.Load((*first)->db); !titles) return titles.failure();
  pool->Give(std::move(*first));
  // Without a clock function, the clock action answers with a default DateTime.
  if (!now) now = [] { return DateTime{}; };
  return std::unique_ptr<QueryHandler>(
      new QueryHandler(std::move(pool), std::move(key), limits, std::move(now)));
}

QueryHandler::QueryHandler(std::unique_ptr<Pool> pool, std::string key, Limits limits, Now now)
    : pool_(std::move(pool)), key_(std::move(key)), limits_(limits), now_(std::move(now)) {}

QueryHandler::~QueryHandler() = default;

// Answers for a caller in this process: the empty client turns off the rate and the cap on title
// searches by pattern.
std::string QueryHandler::Handle(std::string_view body, std::string& log) const {
  QueryAnswer answer = Answer(body, {});
  log = std::move(answer.log);
  return std::move(answer.reply);
}

// The checks run in turn, and any of them can end with an empty reply and a log line: body size,
// form shape, the AC field, the action, then the SQL field and its query. Action "3" answers the
// clock without reading SQL, and only "2" goes on to the database.
QueryAnswer QueryHandler::Answer(std::string_view body, std::string_view client) const {
  QueryAnswer answer;
  std::string& log = answer.log;
  if (body.size() > limits_.maxBody) {
    log = "body of " + std::to_string(body.size()) + " bytes is over the limit";
    return answer;
  }
  auto form = ParseForm(body);
  if (!form) {
    log = "not a form with one AC field";
    return answer;
  }
  auto action = net::UnscrambleText(form->ac, key_);
  if (!action) {
    log = "action does not unscramble";
    return answer;
  }
  if (*action == "3") {
    answer.reply = ServiceClockText(now_());
    return answer;
  }
  if (*action != "2") {
    log = "unknown action";
    return answer;
  }
  auto text = net::UnscrambleText(form->sql, key_);
  if (!text) {
    log = "query does not unscramble";
    return answer;
  }
  auto query = ParseQuery(StripTimestamp(*text));
  if (!query) {
    // Shown as UTF-8 and cut short: enough to see what was asked, never a whole body.
    log = "not a known query: " + GbkToUtf8(LeftBytes(*text, 120));
    return answer;
  }

  auto taken = pool_->Take();
  if (!taken) {
    log = "database: " + taken.error();
    return answer;
  }
  std::unique_ptr<Connection> conn = std::move(*taken);
  // kStatements lists the statements in Shape's order, so the shape's value is the index.
  sqlite3_stmt* s = conn->statements[static_cast<std::size_t>(query->shape)];
  // Clearing the bindings keeps a text bound by an earlier query out of this one; each parameter a
  // statement uses is bound again below, with ?3 bound for every shape.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  // The database holds UTF-8 while the query arrives in GBK, so the literal is converted before
  // binding and the reply is converted back.
  std::string literal = GbkToUtf8(query->text);
  switch (query->shape) {
    case Shape::PoetNamesOfDynasty:
    case Shape::PoetIdsOfDynasty:
      sqlite3_bind_int64(s, 1, query->first);
      break;
    case Shape::TitlesOfPoet:
      sqlite3_bind_int64(s, 1, query->first);
      sqlite3_bind_int64(s, 2, query->second);
      break;
    case Shape::ContentOfTitle: {
      // A pattern passes over every title (a title as it is is one lookup): for a client, within
      // its rate and the service's share only.
      ClientRate::Slot slot;
      // Only a transport client whose title contains % or _ is counted; an exact title is a single
      // lookup and passes freely.
      if (!client.empty() && literal.find_first_of("%_") != std::string::npos) {
        auto entered = pool_->patterns.Enter(client);
        if (!entered) {
          log = "title search by pattern refused: " + entered.error();
          answer.busy = true;
          pool_->Give(std::move(conn));
          return answer;
        }
        // The slot ends with this case block, so the cap counts the pass over the titles but not
        // the statement that then fetches the poem.
        slot = std::move(*entered);
      }
      bool late = false;
      const auto id = pool_->titles.First(literal, SteadyClock::now() + limits_.queryTime, late);
      // No title matched, so the reply is empty; a log line is written only when the pass ran out
      // of time.
      if (!id) {
        if (late) log = "query ran out of time";
        pool_->Give(std::move(conn));
        return answer;
      }
      sqlite3_bind_int64(s, 1, *id);
      break;
    }
    case Shape::SysValue:
      sqlite3_bind_text(s, 1, literal.data(), static_cast<int>(literal.size()), SQLITE_TRANSIENT);
      break;
    case Shape::ContentOfPoem:
      sqlite3_bind_int64(s, 1, query->first);
      sqlite3_bind_int64(s, 2, query->second);
      sqlite3_bind_text(s, 4, literal.data(), static_cast<int>(literal.size()), SQLITE_TRANSIENT);
      break;
  }
  // The program reads only the first poem of a title search, so only that one is sent. Other
  // replies ask for one more than allowed, to tell a full reply from a cut one.
  const bool firstOnly = query->shape == Shape::ContentOfTitle;
  // With maxRows at 50000 this binds 50001. The 50001st row makes rows exceed maxRows, the loop
  // stops, and the 50000 values already read are still sent, with a log line saying the reply was
  // cut.
  sqlite3_bind_int64(s, 3, firstOnly ? 1 : static_cast<sqlite3_int64>(limits_.maxRows) + 1);
  // Set just before stepping, so each statement gets the whole queryTime; the title pass above had
  // its own.
  conn->deadline = SteadyClock::now() + limits_.queryTime;

  std::string reply;
  std::size_t rows = 0;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (++rows > limits_.maxRows) {
      log = "reply cut at " + std::to_string(limits_.maxRows) + " values";
      break;
    }
    // Each value is preceded by the separator, so n values give n separators and no rows give an
    // empty reply; a NULL value adds the separator alone.
    reply += net::kQuerySeparator;
    if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
      reply += std::to_string(sqlite3_column_int64(s, 0));
    } else if (auto* t = sqlite3_column_text(s, 0)) {
      // The byte count is read after the text, as SQLite requires, so it measures the same UTF-8
      // text that is converted to GBK.
      reply += Utf8ToGbk(std::string_view(reinterpret_cast<const char*>(t),
                                          static_cast<std::size_t>(sqlite3_column_bytes(s, 0))));
    }
  }
  // A failed step, including an interrupt at the deadline, drops any rows already gathered, so a
  // partial reply is sent only when maxRows cut it.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log = rc == SQLITE_INTERRUPT ? "query ran out of time"
                                 : std::string("database: ") + sqlite3_errmsg(conn->db);
    reply.clear();
  }
  // Resetting ends the statement's read before the connection goes back to the pool for another
  // thread.
  sqlite3_reset(s);
  pool_->Give(std::move(conn));
  answer.reply = std::move(reply);
  return answer;
}

// Year, month and day are written as plain numbers (month 5 gives "5"), while minutes and seconds
// always take two digits.
std::string ServiceClockText(const DateTime& t) {
  static const std::string kAm = "上午"_gbk, kPm = "下午"_gbk;
  // Hour 0 gives 12 with 上午, hour 12 gives 12 with 下午, and hour 13 gives 1 with 下午.
  int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char clock[16];
  std::snprintf(clock, sizeof clock, "%d:%02d:%02d", h12, t.minute, t.second);
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
         (t.hour < 12 ? kAm : kPm) + " " + clock;
}

}  // namespace nw::service
