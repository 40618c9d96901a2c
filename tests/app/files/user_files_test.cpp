#include "app/files/user_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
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

}  // namespace
}  // namespace nw::app
