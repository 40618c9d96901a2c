#include "app/files/user_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/score.h"
#include "platform/db/record_set.h"
#include "platform/files/program_folder.h"
#include "tests/support/test_support.h"

namespace nw::app {
namespace {
namespace fs = std::filesystem;

void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string why = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << why;
}

std::vector<std::string> Column(const fs::path& file, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, 0);
        out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// The database this build ships, copied into a folder of its own.
struct Places : ::testing::Test {
  test::TempDir dir;
  UserFilePlaces places;
  void SetUp() override {
    places = {dir.path() / "share", dir.path() / "xdg-data", dir.path() / "xdg-config"};
    fs::create_directories(places.shippedDir);
    fs::copy_file(std::getenv("NW_DATABASE_FILE"), places.shippedDir / "data.dll");
  }
  fs::path Shipped() const { return places.shippedDir / "data.dll"; }
};

TEST(ShippedDataDir, BuildFolderElseInstalledShare) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "build/bin/data");
  std::ofstream(dir.path() / "build/bin/data/data.dll") << "";
  EXPECT_EQ(ShippedDataDir(dir.path() / "build/bin"), dir.path() / "build/bin/data");
  EXPECT_EQ(ShippedDataDir("/usr/bin"), fs::path("/usr/share/nameworkbench"));
  EXPECT_EQ(ShippedDataDir("/opt/nw/bin"), fs::path("/opt/nw/share/nameworkbench"));
}

TEST(UserFilePlaces, DataDirOverridePutsBothUserFilesInOneFolder) {
  const UserFilePlaces xdg{"/usr/share/nameworkbench", "/home/a/.local/share/nameworkbench",
                           "/home/a/.config/nameworkbench"};
  unsetenv("NW_DATA_DIR");
  EXPECT_EQ(ApplyDataDirOverride(xdg).dataDir, xdg.dataDir);
  setenv("NW_DATA_DIR", "/media/stick/nw", 1);
  const UserFilePlaces portable = ApplyDataDirOverride(xdg);
  unsetenv("NW_DATA_DIR");
  EXPECT_EQ(portable.shippedDir, xdg.shippedDir);
  EXPECT_EQ(portable.dataDir, fs::path("/media/stick/nw"));
  EXPECT_EQ(portable.configDir, fs::path("/media/stick/nw"));
}

// A home folder named with characters GBK has no code for: the database is copied there and
// read from there, the path never passing through GBK.
TEST_F(Places, AHomeFolderGbkCannotNameHoldsAWorkingDatabase) {
  const fs::path home = dir.path() / "用户😀한";
  setenv("NW_DATA_DIR", home.c_str(), 1);
  auto files = PrepareUserFiles(ApplyDataDirOverride(places));
  unsetenv("NW_DATA_DIR");
  ASSERT_TRUE(files) << files.error();
  EXPECT_EQ(files->database, home / "data.dll");
  EXPECT_TRUE(fs::is_regular_file(home / "data.dll"));
  EXPECT_TRUE(fs::is_regular_file(home / "setsoft.ini"));

  db::Connection connection;
  const Result<void> opened = connection.Open(files->database, "");
  ASSERT_TRUE(opened) << opened.error();
  // 王浩's three talents, 土土木, are 平 in the shipped table: 86 only when table SC was read.
  DatabaseThreeTalents talents(connection);
  EXPECT_EQ(ScoreName(test::gbk("王浩"), talents), 86);
  // Opening the same file again keeps the connection as it is.
  EXPECT_TRUE(connection.Open(home / "." / "data.dll", ""));
  EXPECT_TRUE(connection.IsOpen());
}

TEST_F(Places, FirstRunCopiesTheShippedDatabaseAndLaterRunsKeepTheUsersRows) {
  fs::permissions(Shipped(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  auto files = PrepareUserFiles(places);
  ASSERT_TRUE(files) << files.error();
  EXPECT_EQ(files->database, places.dataDir / "data.dll");
  EXPECT_EQ(files->settings, places.configDir / "setsoft.ini");
  EXPECT_TRUE(fs::is_regular_file(files->settings));
  EXPECT_EQ(ShippedSchemaVersion(files->database), ShippedSchemaVersion(Shipped()));
  EXPECT_GE(ShippedSchemaVersion(Shipped()), 1);
  Exec(files->database, "INSERT INTO mz(name) VALUES ('李明')");  // the copy is writable

  auto again = PrepareUserFiles(places);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(Column(again->database, "SELECT name FROM mz"), std::vector<std::string>{"李明"});
  EXPECT_TRUE(Column(Shipped(), "SELECT name FROM mz").empty());
}

TEST_F(Places, UpgradeMergesTheUsersFavouritesIntoTheNewerDatabase) {
  // An older program's file: schema version 0, a table it no longer ships, three favourites,
  // one of them also in the new shipped table.
  fs::create_directories(places.dataDir);
  const fs::path user = places.dataDir / "data.dll";
  Exec(user,
       "CREATE TABLE SC (title TEXT PRIMARY KEY, label TEXT);"
       "CREATE TABLE mz (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT);"
       "INSERT INTO mz(id, name) VALUES (7, '王芳'), (3, '张伟'), (9, '赵敏'), (10, NULL);");
  Exec(Shipped(), "INSERT INTO mz(name) VALUES ('赵敏')");

  auto files = PrepareUserFiles(places);
  ASSERT_TRUE(files) << files.error();
  EXPECT_EQ(Column(user, "SELECT name FROM mz ORDER BY id"),
            (std::vector<std::string>{"赵敏", "张伟", "王芳"}));
  EXPECT_EQ(ShippedSchemaVersion(user), ShippedSchemaVersion(Shipped()));
  EXPECT_EQ(Column(user, "SELECT count(*) FROM N81"), std::vector<std::string>{"81"});
  // The old file stays beside the new one.
  EXPECT_EQ(Column(places.dataDir / "data.dll.v0", "SELECT count(*) FROM mz"), std::vector<std::string>{"4"});

  // Run again: already current, nothing merged twice.
  ASSERT_TRUE(PrepareUserFiles(places));
  EXPECT_EQ(Column(user, "SELECT count(*) FROM mz"), std::vector<std::string>{"3"});
}

TEST_F(Places, AFailedMergeLeavesTheUsersFileAsItWas) {
  fs::create_directories(places.dataDir);
  const fs::path user = places.dataDir / "data.dll";
  Exec(user, "CREATE TABLE mz (id INTEGER PRIMARY KEY, title TEXT); INSERT INTO mz VALUES (1, '王芳');");
  auto files = PrepareUserFiles(places);
  EXPECT_FALSE(files);
  EXPECT_EQ(Column(user, "SELECT title FROM mz"), std::vector<std::string>{"王芳"});
  EXPECT_FALSE(fs::exists(places.dataDir / "data.dll.merge"));
}

TEST_F(Places, MissingShippedDatabaseIsAnError) {
  fs::remove(Shipped());
  EXPECT_FALSE(PrepareUserFiles(places));
}

// A process killed with a favourite half written: it begins a transaction, adds a name and
// enough rows to push changed pages into the file itself (so the journal is synced and the
// database is already changed), then dies without committing.
void KillMidWrite(const fs::path& db) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_exec(h,
                 "PRAGMA cache_size = 1; BEGIN; INSERT INTO mz(name) VALUES ('半写');"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO mz(name) SELECT hex(randomblob(1500)) FROM n;",
                 nullptr, nullptr, nullptr);
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

// What a reader that only reads meets on that file: SQLite refuses it until someone rolls back.
int ReadOnlyOpenCode(const fs::path& file) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_extended_result_codes(h, 1);
  const int rc = sqlite3_exec(h, "PRAGMA user_version", nullptr, nullptr, nullptr);
  sqlite3_close(h);
  return rc;
}

TEST_F(Places, AWriteCutShortByACrashIsRolledBackAndEveryCommittedFavouriteStays) {
  for (const bool upgrade : {false, true}) {
    SCOPED_TRACE(upgrade ? "with an upgrade due" : "same version");
    fs::remove_all(places.dataDir);
    auto first = PrepareUserFiles(places);
    ASSERT_TRUE(first) << first.error();
    const fs::path user = first->database;
    Exec(user, "INSERT INTO mz(name) VALUES ('李明'), ('王芳')");
    if (upgrade) Exec(user, "PRAGMA user_version = 0");
    KillMidWrite(user);
    ASSERT_GT(fs::file_size(user.string() + "-journal"), 0u);
    ASSERT_EQ(ReadOnlyOpenCode(user), SQLITE_READONLY_ROLLBACK);  // the file really is mid-write

    auto files = PrepareUserFiles(places);
    ASSERT_TRUE(files) << test::utf8(files.error());
    EXPECT_TRUE(files->warnings.empty());
    EXPECT_EQ(Column(user, "SELECT name FROM mz ORDER BY id"), (std::vector<std::string>{"李明", "王芳"}));
    EXPECT_EQ(Column(user, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(ShippedSchemaVersion(user), ShippedSchemaVersion(Shipped()));
    EXPECT_FALSE(fs::exists(user.string() + "-journal"));
  }
}

TEST_F(Places, ADamagedOrForeignDatabaseIsNamedInChineseAndKeptAsItIs) {
  ASSERT_TRUE(PrepareUserFiles(places));
  const fs::path user = places.dataDir / "data.dll";
  Exec(user, "INSERT INTO mz(name) VALUES ('李明')");
  const std::string good = test::ReadFileBytes(user);
  const int page = std::stoi(Column(user, "PRAGMA page_size").at(0));
  const int mzRoot = std::stoi(Column(user, "SELECT rootpage FROM sqlite_master WHERE name = 'mz'").at(0));
  std::string damaged = good;
  for (int i = 0; i < 64; ++i) damaged[static_cast<std::size_t>((mzRoot - 1) * page + i)] = '\x5a';
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"a b-tree page overwritten", damaged, "收藏数据库已损坏"},
      {"not a database at all", std::string(8192, 'x'), "文件已损坏，或不是本程序的数据库"},
      {"a database without the favourites table", "", "没有收藏表"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(user);
    if (c.bytes.empty())
      Exec(user, "CREATE TABLE other (x)");
    else
      std::ofstream(user, std::ios::binary) << c.bytes;
    const std::string before = test::ReadFileBytes(user);
    auto files = PrepareUserFiles(places);
    ASSERT_FALSE(files);
    EXPECT_NE(test::utf8(files.error()).find(c.says), std::string::npos) << test::utf8(files.error());
    EXPECT_NE(test::utf8(files.error()).find(user.string()), std::string::npos);
    EXPECT_EQ(test::ReadFileBytes(user), before);
    EXPECT_FALSE(fs::exists(places.dataDir / "data.dll.v0"));
  }
}

TEST_F(Places, AZeroLengthDatabaseIsReplacedByTheShippedOneWithNothingKeptOfIt) {
  fs::create_directories(places.dataDir);
  std::ofstream(places.dataDir / "data.dll") << "";
  for (int run = 0; run < 2; ++run) {
    auto files = PrepareUserFiles(places);
    ASSERT_TRUE(files) << test::utf8(files.error());
    EXPECT_EQ(Column(files->database, "SELECT count(*) FROM N81"), std::vector<std::string>{"81"});
    EXPECT_FALSE(fs::exists(places.dataDir / "data.dll.v0"));
  }
}

// Runs `work` in a child process with its file size limited to `limit` bytes, as a full disk
// would stop it; returns the reason it failed (UTF-8), or "ok".
std::string WithFileSizeLimit(rlim_t limit, const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    const std::string out = work();
    [[maybe_unused]] auto n = write(fds[1], out.data(), out.size());
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return out;
}

TEST_F(Places, AFailedFirstCopyLeavesNoHalfFileSaysWhyAndAStaleTemporaryGoesNextStart) {
  const std::string said = WithFileSizeLimit(64 * 1024, [this] {
    auto files = PrepareUserFiles(places);
    return files ? std::string("ok") : test::utf8(files.error());
  });
  EXPECT_NE(said.find("无法写入数据库（文件超过了系统允许的大小），没有留下不完整的文件"), std::string::npos) << said;
  EXPECT_EQ(said.find("自带"), std::string::npos) << said;  // the shipped file is not blamed
  EXPECT_FALSE(fs::exists(places.dataDir / "data.dll"));
  EXPECT_FALSE(fs::exists(places.dataDir / "data.dll.tmp"));

  // A start killed during the copy leaves its temporary: the next start removes it.
  std::ofstream(places.dataDir / "data.dll.tmp") << "half";
  std::ofstream(places.dataDir / "data.dll.merge") << "half";
  ASSERT_TRUE(PrepareUserFiles(places));
  EXPECT_FALSE(fs::exists(places.dataDir / "data.dll.tmp"));
  EXPECT_FALSE(fs::exists(places.dataDir / "data.dll.merge"));
}

TEST_F(Places, AnExportKilledHalfWayLeavesATemporaryTheNextStartRemoves) {
  const fs::path folder = dir.path() / "exports";
  fs::create_directories(folder);
  fs::create_directories(places.dataDir);
  for (const char* f : {"list.txt", ".list.txt.123456.tmp", ".list.txt.bak", ".other.txt.77.tmp", ".list.txt.12x.tmp",
                        "poems.xlsx", ".poems.xlsx.9.tmp"})
    std::ofstream(folder / f) << "x";
  NoteExportStarted(places.dataDir, folder / "list.txt");   // killed during this one
  NoteExportStarted(places.dataDir, folder / "poems.xlsx");  // this one ended
  NoteExportEnded(places.dataDir, folder / "poems.xlsx");
  ASSERT_TRUE(PrepareUserFiles(places));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".list.txt.12x.tmp", ".list.txt.bak", ".other.txt.77.tmp",
                                            ".poems.xlsx.9.tmp", "list.txt", "poems.xlsx"}));
  EXPECT_FALSE(fs::exists(places.dataDir / "exports.pending"));
}

TEST_F(Places, ASettingsFileFarLargerThanOursIsPutAsideAndKept) {
  fs::create_directories(places.configDir);
  const fs::path ini = places.configDir / "setsoft.ini";
  std::ofstream(ini, std::ios::binary) << std::string(3 << 20, 'x');
  auto files = PrepareUserFiles(places);
  ASSERT_TRUE(files) << test::utf8(files.error());
  ASSERT_EQ(files->warnings.size(), 1u);
  EXPECT_NE(test::utf8(files->warnings[0]).find("设置文件有 3 MB，不是本程序写的，已改名保留为"), std::string::npos)
      << test::utf8(files->warnings[0]);
  EXPECT_EQ(fs::file_size(ini.string() + ".too-large"), 3u << 20);
  EXPECT_EQ(fs::file_size(ini), 0u);
}

TEST(SystemReason, CommonFailuresInChinese) {
  EXPECT_EQ(SystemReason(ENOSPC), "磁盘已满");
  EXPECT_EQ(SystemReason(EROFS), "所在的磁盘是只读的");
  EXPECT_EQ(SystemReason(EACCES), "没有权限");
  EXPECT_EQ(DatabaseReason(SQLITE_CORRUPT), "文件已损坏，或不是本程序的数据库");
  EXPECT_EQ(DatabaseReason(SQLITE_FULL), "磁盘已满");
}

TEST_F(Places, UserFilesThatCannotBeReadOrWrittenAreToldWithTheirReason) {
  ASSERT_TRUE(PrepareUserFiles(places));
  const fs::path db = places.dataDir / "data.dll";
  const fs::path ini = places.configDir / "setsoft.ini";
  struct Case {
    const char* what;
    fs::path file;
    fs::perms mode;
    bool starts;
    const char* says;
  };
  const Case cases[] = {
      {"settings read-only", ini, fs::perms::owner_read, true, "设置文件只能读取，不能写入（没有权限），这次的设置不会保存"},
      {"settings unreadable", ini, fs::perms::none, true, "设置文件无法读取（没有权限），将使用默认设置"},
      {"database read-only", db, fs::perms::owner_read, true, "收藏数据库只能读取，不能写入（没有权限），这次收藏的名字不会保存"},
      {"database unreadable", db, fs::perms::none, false, "收藏数据库无法读取（没有权限）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(c.file, c.mode);
    std::string said;
    bool started = false;
    {
      test::PermissionsApply apply;
      if (!apply.Usable()) GTEST_SKIP() << "file permissions cannot be made to apply here";
      auto files = PrepareUserFiles(places);
      started = files.ok();
      said = test::utf8(files ? (files->warnings.empty() ? "" : files->warnings.front()) : files.error());
    }
    fs::permissions(c.file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(started, c.starts);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find(c.file.string()), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace nw::app
