#include "app/files/user_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/db/sqlite.h"
#include "text/gbk.h"

namespace nw::app {
namespace fs = std::filesystem;

namespace {

Error Fail(const std::string& what, const fs::path& file) {
  return Error{Utf8ToGbk(what + "：" + file.string())};
}

// Temporaries a start-up or an upgrade killed half way leaves beside the user's files.
constexpr const char* kCopySuffix = ".tmp";
constexpr const char* kMergeSuffix = ".merge";

// An open SQLite handle that closes itself.
class Db {
 public:
  Db(const fs::path& file, int flags) {
    code_ = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (db_) sqlite3_extended_result_codes(db_, 1);
  }
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  bool ok() const { return code_ == SQLITE_OK; }
  sqlite3* get() const { return db_; }
  bool Exec(const std::string& sql) {
    code_ = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    return code_ == SQLITE_OK;
  }
  int Code() const { return db_ ? sqlite3_extended_errcode(db_) : code_; }

 private:
  sqlite3* db_ = nullptr;
  int code_ = SQLITE_OK;
};

// The first column of the first row of `sql`, or the SQLite error code in `code`.
std::string FirstValue(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* st = nullptr;
  std::string value;
  code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(st);
    if (code == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(st, 0);
      value = t ? reinterpret_cast<const char*>(t) : "";
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK) code = sqlite3_extended_errcode(db);
  sqlite3_finalize(st);
  return value;
}

int UserVersion(sqlite3* db, int& code) {
  const std::string v = FirstValue(db, "PRAGMA user_version", code);
  return code == SQLITE_OK ? std::atoi(v.c_str()) : -1;
}

std::string Quoted(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Copies through a temporary file and a rename, so a crash never leaves half a database and a
// failure leaves no temporary behind.
Result<void> CopyWhole(const fs::path& from, const fs::path& to, const fs::path& tmp) {
  std::error_code ec;
  fs::remove(tmp, ec);
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail("无法读取数据库（" + SystemReason(errno) + "）", from);
  const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return Fail("无法写入数据库（" + SystemReason(error) + "）", to);
  }
  int readError = 0, writeError = 0;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError = errno;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n && !writeError;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno != EINTR) writeError = errno;
      if (w > 0) done += w;
    }
    if (writeError) break;
  }
  if (!readError && !writeError && ::fsync(out) != 0) writeError = errno;
  if (::close(out) != 0 && !writeError) writeError = errno;
  ::close(in);
  if (!readError && !writeError && std::rename(tmp.c_str(), to.c_str()) != 0) writeError = errno;
  if (readError || writeError) {
    fs::remove(tmp, ec);
    if (readError) return Fail("无法读取数据库（" + SystemReason(readError) + "）", from);
    return Fail("无法写入数据库（" + SystemReason(writeError) + "），没有留下不完整的文件", to);
  }
  return {};
}

// What is wrong with a user file that exists: nothing, or why it cannot be read or written.
std::optional<std::string> AccessProblem(const fs::path& file, bool& readable) {
  readable = true;
  int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  const int writeError = errno;
  fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    readable = false;
    return "无法读取（" + SystemReason(errno) + "）";
  }
  ::close(fd);
  return "只能读取，不能写入（" + SystemReason(writeError) + "）";
}

constexpr const char* kExportNote = "exports.pending";

std::vector<std::string> NotedExports(const fs::path& dataDir) {
  std::vector<std::string> lines;
  std::ifstream in(dataDir / kExportNote, std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// ".<name>.<digits>.tmp": the temporary a whole-file write makes for <name>.
bool IsTemporaryOf(const std::string& file, const std::string& name) {
  const std::string head = "." + name + ".", tail = ".tmp";
  if (file.size() <= head.size() + tail.size() || file.rfind(head, 0) != 0 || !file.ends_with(tail)) return false;
  const std::string tag = file.substr(head.size(), file.size() - head.size() - tail.size());
  return tag.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void NoteExportStarted(const fs::path& dataDir, const fs::path& target) {
  if (dataDir.empty()) return;  // no user folder (a window without its files, in tests)
  std::ofstream(dataDir / kExportNote, std::ios::binary | std::ios::app) << target.string() << "\n";
}

void NoteExportEnded(const fs::path& dataDir, const fs::path& target) {
  if (dataDir.empty()) return;
  std::vector<std::string> lines = NotedExports(dataDir);
  std::erase(lines, target.string());
  std::error_code ec;
  if (lines.empty()) {
    fs::remove(dataDir / kExportNote, ec);
    return;
  }
  std::ofstream out(dataDir / kExportNote, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
}

int RemoveStaleExportTemporaries(const fs::path& dataDir) {
  int removed = 0;
  std::error_code ec;
  for (const std::string& line : NotedExports(dataDir)) {
    const fs::path target(line);
    const std::string name = target.filename().string();
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec))
      if (IsTemporaryOf(it->path().filename().string(), name) && fs::remove(it->path(), ec)) ++removed;
  }
  fs::remove(dataDir / kExportNote, ec);
  return removed;
}

std::string DatabaseReason(int code) { return db::sqlite::Reason(code); }

int ShippedSchemaVersion(const fs::path& database) {
  Db db(database, SQLITE_OPEN_READONLY);
  int code = SQLITE_OK;
  return db.ok() ? UserVersion(db.get(), code) : -1;
}

UserFilePlaces ApplyDataDirOverride(UserFilePlaces places) {
  const char* dir = std::getenv("NW_DATA_DIR");
  if (dir && *dir) places.dataDir = places.configDir = fs::path(dir);
  return places;
}

Result<void> MergeFavourites(const fs::path& user, const fs::path& shipped, const fs::path& to) {
  std::error_code ec;
  const fs::path tmp = to.string() + kMergeSuffix;
  fs::remove(tmp, ec);
  if (auto copied = CopyWhole(shipped, tmp, to.string() + kCopySuffix); !copied) return copied;
  {
    Db db(tmp, SQLITE_OPEN_READWRITE);
    if (!db.ok()) {
      const int code = db.Code();
      fs::remove(tmp, ec);
      return Fail("无法打开数据库（" + DatabaseReason(code) + "）", tmp);
    }
    // Names the shipped table already holds are not added twice; a missing name column in an
    // old file is an error, not an empty merge.
    const bool merged = db.Exec("ATTACH DATABASE " + Quoted(user) + " AS old") && db.Exec("BEGIN") &&
                        db.Exec(
                            "INSERT INTO main.mz(name) SELECT name FROM old.mz WHERE name IS NOT NULL AND "
                            "name NOT IN (SELECT name FROM main.mz WHERE name IS NOT NULL) ORDER BY id") &&
                        db.Exec("COMMIT");
    if (!merged) {
      const int code = db.Code();
      db.Exec("ROLLBACK");
      fs::remove(tmp, ec);
      const std::string why = (code & 0xff) == SQLITE_ERROR ? "旧文件里的收藏表与本程序的不同" : DatabaseReason(code);
      return Fail("无法合并收藏的名字（" + why + "），原文件未改动", user);
    }
  }
  fs::rename(tmp, to, ec);
  if (ec) {
    const int error = ec.value();
    fs::remove(tmp, ec);
    return Fail("无法写入数据库（" + SystemReason(error) + "）", to);
  }
  return {};
}

Result<UserFiles> PrepareUserFiles(const UserFilePlaces& places) {
  std::error_code ec;
  const fs::path shipped = places.shippedDir / "data.dll";
  UserFiles files{places.dataDir / "data.dll", places.configDir / "setsoft.ini", {}};
  fs::create_directories(places.dataDir, ec);
  if (ec) return Fail("无法建立文件夹（" + SystemReason(ec.value()) + "）", places.dataDir);
  fs::create_directories(places.configDir, ec);
  if (ec) return Fail("无法建立文件夹（" + SystemReason(ec.value()) + "）", places.configDir);
  // A start killed while copying or merging leaves its temporary; the user's file is whole.
  fs::remove(files.database.string() + kCopySuffix, ec);
  fs::remove(files.database.string() + kMergeSuffix, ec);
  fs::remove(files.settings.string() + ".tmp", ec);
  RemoveStaleExportTemporaries(places.dataDir);

  // The program's own settings take a few kilobytes; a file far larger is not its own, and reading
  // it at every setting would stall the start. It is put aside, kept, and a new one begun.
  constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;
  if (const auto size = fs::file_size(files.settings, ec); !ec && size > kMaxSettingsBytes) {
    const fs::path aside = files.settings.string() + ".too-large";
    fs::rename(files.settings, aside, ec);
    files.warnings.push_back(Utf8ToGbk(
        "设置文件有 " + std::to_string(size >> 20) + " MB，不是本程序写的" +
        (ec ? "，也无法改名（" + SystemReason(ec.value()) + "），这次使用默认设置：" + files.settings.string()
            : "，已改名保留为 " + aside.string() + "，这次使用默认设置")));
  }
  bool readable = true;
  if (!fs::exists(files.settings, ec)) {
    // An empty settings file: the program fills it as the user types.
    const int fd = ::open(files.settings.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
      files.warnings.push_back(
          Utf8ToGbk("无法建立设置文件（" + SystemReason(errno) + "），这次的设置不会保存：" + files.settings.string()));
      files.settingsUnwritable = true;
    } else {
      ::close(fd);
    }
  } else if (auto problem = AccessProblem(files.settings, readable)) {
    files.settingsUnwritable = true;
    files.warnings.push_back(Utf8ToGbk("设置文件" + *problem + "，" +
                                       (readable ? "这次的设置不会保存" : "将使用默认设置，这次的设置也不会保存") +
                                       "：" + files.settings.string()));
  }

  // A zero-length file holds no favourites (a copy that never got its content): the shipped
  // database takes its place.
  const bool empty = fs::exists(files.database, ec) && fs::is_regular_file(files.database, ec) &&
                     fs::file_size(files.database, ec) == 0 && !ec;
  if (!fs::exists(files.database, ec) || empty) {
    if (!fs::exists(shipped, ec)) return Fail("程序自带的数据库不见了", shipped);
    if (auto copied = CopyWhole(shipped, files.database, files.database.string() + kCopySuffix); !copied)
      return Error{copied.error()};
    return files;
  }
  // The same file (NW_DATA_DIR pointing at the shipped folder): nothing to copy or merge.
  if (fs::equivalent(files.database, shipped, ec)) return files;
  if (auto problem = AccessProblem(files.database, readable)) {
    if (!readable) return Fail("收藏数据库" + *problem, files.database);
    files.warnings.push_back(Utf8ToGbk("收藏数据库" + *problem + "，这次收藏的名字不会保存：" + files.database.string()));
  }
  const int newVersion = ShippedSchemaVersion(shipped);
  int oldVersion = -1;
  {
    // Read-write, so that a write a crash cut short (a hot journal) is rolled back before
    // anything is read; then a quick check of the whole file.
    Db db(files.database, SQLITE_OPEN_READWRITE);
    int code = db.ok() ? SQLITE_OK : db.Code();
    if (code == SQLITE_OK) oldVersion = UserVersion(db.get(), code);
    if (code != SQLITE_OK)
      return Fail("无法打开收藏数据库（" + DatabaseReason(code) + "），文件保留未动", files.database);
    const std::string check = FirstValue(db.get(), "PRAGMA quick_check", code);
    if (code != SQLITE_OK || check != "ok")
      return Fail("收藏数据库已损坏（完整性检查未通过），文件保留未动，可交给懂电脑的人修复", files.database);
    const std::string hasTable =
        FirstValue(db.get(), "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'mz'", code);
    if (code != SQLITE_OK || hasTable != "1")
      return Fail("收藏数据库里没有收藏表，不是本程序的数据库，文件保留未动", files.database);
  }
  if (newVersion <= oldVersion) return files;
  const fs::path kept = files.database.string() + ".v" + std::to_string(oldVersion);
  if (auto copied = CopyWhole(files.database, kept, kept.string() + kCopySuffix); !copied) return Error{copied.error()};
  if (auto merged = MergeFavourites(kept, shipped, files.database); !merged) return Error{merged.error()};
  return files;
}

}  // namespace nw::app
