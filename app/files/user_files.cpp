#include "app/files/user_files.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "text/gbk.h"

namespace nw::app {
namespace fs = std::filesystem;

namespace {

Error Fail(const std::string& what, const fs::path& file) {
  return Error{Utf8ToGbk(what + ": " + file.string())};
}

// An open SQLite handle that closes itself.
class Db {
 public:
  Db(const fs::path& file, int flags) {
    ok_ = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) == SQLITE_OK;
  }
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  bool ok() const { return ok_; }
  sqlite3* get() const { return db_; }
  bool Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  std::string Message() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

int UserVersion(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int v = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    v = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return v;
}

// Copies through a temporary file and a rename, so a crash never leaves half a database.
Result<void> CopyWhole(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::path tmp = to.string() + ".tmp";
  fs::remove(tmp, ec);
  if (!fs::copy_file(from, tmp, ec))
    return Fail("cannot copy the shipped database (" + ec.message() + ")", from);
  // The shipped file is read-only when installed; the user's copy must be writable.
  fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  fs::rename(tmp, to, ec);
  if (ec) return Fail("cannot write the database (" + ec.message() + ")", to);
  return {};
}

std::string Quoted(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int ShippedSchemaVersion(const fs::path& database) {
  Db db(database, SQLITE_OPEN_READONLY);
  return db.ok() ? UserVersion(db.get()) : -1;
}

UserFilePlaces ApplyDataDirOverride(UserFilePlaces places) {
  const char* dir = std::getenv("NW_DATA_DIR");
  if (dir && *dir) places.dataDir = places.configDir = fs::path(dir);
  return places;
}

Result<void> MergeFavourites(const fs::path& user, const fs::path& shipped, const fs::path& to) {
  std::error_code ec;
  const fs::path tmp = to.string() + ".merge";
  fs::remove(tmp, ec);
  if (auto copied = CopyWhole(shipped, tmp); !copied) return copied;
  {
    Db db(tmp, SQLITE_OPEN_READWRITE);
    if (!db.ok()) return Fail("cannot open " + db.Message(), tmp);
    // Names the shipped table already holds are not added twice; a missing name column in an
    // old file is an error, not an empty merge.
    const bool merged = db.Exec("ATTACH DATABASE " + Quoted(user) + " AS old") && db.Exec("BEGIN") &&
                        db.Exec(
                            "INSERT INTO main.mz(name) SELECT name FROM old.mz WHERE name IS NOT NULL AND "
                            "name NOT IN (SELECT name FROM main.mz WHERE name IS NOT NULL) ORDER BY id") &&
                        db.Exec("COMMIT");
    if (!merged) {
      const std::string why = db.Message();
      db.Exec("ROLLBACK");
      fs::remove(tmp, ec);
      return Fail("cannot merge the favourites (" + why + ")", user);
    }
  }
  fs::rename(tmp, to, ec);
  if (ec) return Fail("cannot write the database (" + ec.message() + ")", to);
  return {};
}

Result<UserFiles> PrepareUserFiles(const UserFilePlaces& places) {
  std::error_code ec;
  const fs::path shipped = places.shippedDir / "data.dll";
  UserFiles files{places.dataDir / "data.dll", places.configDir / "setsoft.ini"};
  fs::create_directories(places.dataDir, ec);
  if (ec) return Fail("cannot make the folder (" + ec.message() + ")", places.dataDir);
  fs::create_directories(places.configDir, ec);
  if (ec) return Fail("cannot make the folder (" + ec.message() + ")", places.configDir);
  if (!fs::exists(files.settings, ec)) {
    // An empty settings file: the program fills it as the user types.
    if (FILE* f = std::fopen(files.settings.c_str(), "ab")) std::fclose(f);
  }
  if (!fs::exists(files.database, ec)) {
    if (!fs::exists(shipped, ec)) return Fail("the shipped database is missing", shipped);
    if (auto copied = CopyWhole(shipped, files.database); !copied) return Error{copied.error()};
    return files;
  }
  // The same file (NW_DATA_DIR pointing at the shipped folder): nothing to copy or merge.
  if (fs::equivalent(files.database, shipped, ec)) return files;
  const int newVersion = ShippedSchemaVersion(shipped);
  int oldVersion = -1;
  {
    Db db(files.database, SQLITE_OPEN_READONLY);
    if (db.ok()) oldVersion = UserVersion(db.get());
  }
  if (oldVersion < 0) return Fail("cannot read the database", files.database);
  if (newVersion <= oldVersion) return files;
  const fs::path kept = files.database.string() + ".v" + std::to_string(oldVersion);
  fs::copy_file(files.database, kept, fs::copy_options::overwrite_existing, ec);
  if (ec) return Fail("cannot keep the old database (" + ec.message() + ")", kept);
  if (auto merged = MergeFavourites(kept, shipped, files.database); !merged) return Error{merged.error()};
  return files;
}

}  // namespace nw::app
