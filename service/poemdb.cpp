#include "service/poemdb.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "service/sources.h"
#include "text/config.h"

namespace nw::service {
namespace {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

constexpr const char* kSchema = R"sql(
CREATE TABLE zuo (z_id INTEGER PRIMARY KEY, zuo TEXT NOT NULL, n_id INTEGER NOT NULL);
CREATE TABLE poem (id INTEGER PRIMARY KEY, title TEXT NOT NULL, content TEXT NOT NULL,
                   id1 INTEGER NOT NULL, id2 INTEGER NOT NULL);
CREATE TABLE classic (id INTEGER PRIMARY KEY, title TEXT NOT NULL, author TEXT NOT NULL,
                      dynasty INTEGER NOT NULL, content TEXT NOT NULL);
CREATE TABLE sys (gongneng TEXT PRIMARY KEY, zhuangtai TEXT NOT NULL);
)sql";

constexpr const char* kIndexes = R"sql(
CREATE INDEX zuo_by_dynasty ON zuo (n_id, z_id);
CREATE INDEX poem_by_poet ON poem (id1, id2, id);
)sql";

// Failures carry SQLite's message (a log line, UTF-8).
Error SqlError(sqlite3* db) { return Error{sqlite3_errmsg(db), ErrorKind::kIo}; }

Result<void> Exec(sqlite3* db, const char* sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return {};
  Error e{msg ? msg : "sqlite error", ErrorKind::kIo};
  sqlite3_free(msg);
  return e;
}

// Null when it cannot be prepared; SqlError(db) tells why.
Stmt Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  return Stmt(s);
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    std::size_t tab = line.find('\t', from);
    out.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
    if (tab == std::string::npos) return out;
    from = tab + 1;
  }
}

// One step of an insert, the statement reset for the next; false with SqlError(db) to tell why.
bool Step(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE;
}

Result<void> Build(std::istream& poems, const std::filesystem::path& tmp, const std::filesystem::path& out,
                   const std::vector<std::pair<std::string, std::string>>& sysValues, BuildStats& stats,
                   const WordDictionary* words) {
  std::error_code ec;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(tmp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Error e{raw ? sqlite3_errmsg(raw) : "cannot open " + tmp.string(), ErrorKind::kIo};
    sqlite3_close(raw);
    return e;
  }
  Db db(raw);
  if (auto r = Exec(db.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"); !r) return r;
  if (auto r = Exec(db.get(), kSchema); !r) return r;
  Stmt addPoet = Prepare(db.get(), "INSERT INTO zuo (z_id, zuo, n_id) VALUES (?1, ?2, ?3)");
  Stmt addPoem = Prepare(db.get(), "INSERT INTO poem (title, content, id1, id2) VALUES (?1, ?2, ?3, ?4)");
  Stmt addSys = Prepare(db.get(), "INSERT OR REPLACE INTO sys (gongneng, zhuangtai) VALUES (?1, ?2)");
  Stmt addClassic =
      Prepare(db.get(), "INSERT INTO classic (title, author, dynasty, content) VALUES (?1, ?2, ?3, ?4)");
  if (!addPoet || !addPoem || !addSys || !addClassic) return SqlError(db.get());
  // The ranked texts of the source index, by tier: canon and classic, famous, primer, poet.
  std::array<std::vector<std::pair<std::int64_t, SourceText>>, 4> ranked;  // (weight, text)
  auto tierOf = [](const std::string& tag) {
    return tag == "canon" || tag == "classic" ? 0 : tag == "famous" ? 1 : tag == "primer" ? 2 : tag == "poet" ? 3 : -1;
  };

  std::map<std::pair<int, std::string>, std::int64_t> poetIds;
  std::string line;
  while (std::getline(poems, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto f = SplitTabs(line);
    int dynasty = 0;
    // A fifth field tags the text (poemdb.h), "famous" and "poet" with an optional weight.
    std::string tag = f.size() == 5 ? f[4] : "";
    std::int64_t weight = 0;
    if (auto colon = tag.find(':'); colon != std::string::npos) {
      const std::string number = tag.substr(colon + 1);
      tag.resize(colon);
      if (number.empty() || number.size() > 12 || number.find_first_not_of("0123456789") != std::string::npos ||
          (tag != "famous" && tag != "poet"))
        tag = "?";  // not a tag: the line is skipped below
      else
        weight = std::stoll(number);
    }
    const bool prose = tag == "classic" || tag == "primer";
    if ((f.size() == 4 || (f.size() == 5 && tierOf(tag) >= 0)) && f[0].size() <= 2 &&
        !f[0].empty() && f[0].find_first_not_of("0123456789") == std::string::npos)
      dynasty = std::stoi(f[0]);
    if (dynasty < 1 || dynasty > 14 || f[1].empty() || f[2].empty() || f[3].empty()) {
      ++stats.skipped;
      continue;
    }
    if (prose) {
      sqlite3_bind_text(addClassic.get(), 1, f[2].data(), static_cast<int>(f[2].size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(addClassic.get(), 2, f[1].data(), static_cast<int>(f[1].size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(addClassic.get(), 3, dynasty);
      sqlite3_bind_text(addClassic.get(), 4, f[3].data(), static_cast<int>(f[3].size()), SQLITE_TRANSIENT);
      if (!Step(addClassic.get())) return SqlError(db.get());
      ranked[tierOf(tag)].push_back({0, {SourceKind::Classic, sqlite3_last_insert_rowid(db.get())}});
      ++stats.classics;
      continue;
    }
    auto [it, fresh] = poetIds.try_emplace({dynasty, f[1]}, static_cast<std::int64_t>(poetIds.size() + 1));
    if (fresh) {
      sqlite3_bind_int64(addPoet.get(), 1, it->second);
      sqlite3_bind_text(addPoet.get(), 2, f[1].data(), static_cast<int>(f[1].size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(addPoet.get(), 3, dynasty);
      if (!Step(addPoet.get())) return SqlError(db.get());
      ++stats.poets;
    }
    sqlite3_bind_text(addPoem.get(), 1, f[2].data(), static_cast<int>(f[2].size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(addPoem.get(), 2, f[3].data(), static_cast<int>(f[3].size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(addPoem.get(), 3, dynasty);
    sqlite3_bind_int64(addPoem.get(), 4, it->second);
    if (!Step(addPoem.get())) return SqlError(db.get());
    ++stats.poems;
    if (tierOf(tag) >= 0)
      ranked[tierOf(tag)].push_back({weight, {SourceKind::Poem, sqlite3_last_insert_rowid(db.get())}});
  }
  for (const auto& [name, value] : sysValues) {
    sqlite3_bind_text(addSys.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(addSys.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (!Step(addSys.get())) return SqlError(db.get());
  }
  addPoet.reset();
  addPoem.reset();
  addSys.reset();
  addClassic.reset();
  std::vector<SourceText> order;
  for (auto& tier : ranked) {
    std::stable_sort(tier.begin(), tier.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [weight, text] : tier) order.push_back(text);
  }
  if (auto r = BuildSourceIndex(db.get(), order, words); !r) return r;
  if (auto r = Exec(db.get(), kIndexes); !r) return r;
  if (auto r = Exec(db.get(), "COMMIT; ANALYZE;"); !r) return r;
  db.reset();
  std::filesystem::rename(tmp, out, ec);
  if (ec) return Error{"cannot move the database into place: " + ec.message(), ErrorKind::kIo};
  return {};
}

}  // namespace

Result<void> BuildPoemDatabase(std::istream& poems, const std::filesystem::path& out,
                               const std::vector<std::pair<std::string, std::string>>& sysValues,
                               BuildStats& stats, const WordDictionary* words) {
  stats = {};
  std::filesystem::path tmp = out;
  tmp += ".part";
  std::error_code ec;
  std::filesystem::remove(tmp, ec);
  Result<void> built = Build(poems, tmp, out, sysValues, stats, words);
  if (!built) std::filesystem::remove(tmp, ec);
  return built;
}

std::vector<std::pair<std::string, std::string>> ConfiguredSysValues() {
  return {{"gonggao3", config::Value("NW_UPDATE_NEWEST")}, {"gonggao4", config::Value("NW_UPDATE_ADDRESS")}};
}

}  // namespace nw::service
