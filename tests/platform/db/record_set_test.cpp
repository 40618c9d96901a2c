#include "platform/db/record_set.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/test_support.h"

using nw::test::gbk;

namespace nw::db {
namespace {

// Creates a database file with the given statements, straight through SQLite.
void MakeDatabase(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  std::string why = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << why;
}

// Rows of one column as stored (UTF-8), read past our layer.
std::vector<std::string> RawColumn(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> out;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    auto p = sqlite3_column_text(st, 0);
    out.emplace_back(p ? reinterpret_cast<const char*>(p) : "<null>");
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// The tables as the program's database has them, with two favourites and a row of SC.
constexpr const char* kSchema = R"(
  CREATE TABLE SC (title TEXT PRIMARY KEY, label TEXT, luck TEXT, explanation TEXT);
  INSERT INTO SC VALUES ('土土木', '标签', '平', '第一行<BR>第二行');
  CREATE TABLE mz (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT);
  INSERT INTO mz (name) VALUES ('王浩'), ('李小龙'), ('欧阳建国');
  CREATE TABLE odd ("c" TEXT, "b" INTEGER, "a" REAL, "we""ird" TEXT);
  INSERT INTO odd VALUES ('x', 7, 1.5, NULL);
)";

class RecordSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.path() / "data.dll";
    MakeDatabase(file_, kSchema);
    ASSERT_TRUE(conn_.Open(file_.string(), ""));
    ASSERT_TRUE(rs_.Attach(conn_));
  }

  std::vector<std::string> Names() {  // column 1 of mz, as the favourites list loads it
    RecordSet r;
    std::vector<std::string> out;
    if (!r.Attach(conn_) || !r.Open("mz", kOpenTable)) return {"<cannot open>"};
    r.MoveFirst();
    for (int i = 0, n = r.RecordCount(); i < n; ++i, r.MoveNext()) {
      std::string v;
      r.Read(1, v);
      out.push_back(test::utf8(v));
    }
    return out;
  }

  test::TempDir dir_;
  std::filesystem::path file_;
  Connection conn_;
  RecordSet rs_;
};

TEST_F(RecordSetTest, ConnectionOpensOnlyExistingDatabasesWithoutPassword) {
  Connection c;
  const Result<void> missing = c.Open((dir_.path() / "missing.dll").string(), "");
  EXPECT_FALSE(missing);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "missing.dll"));  // nothing created
  EXPECT_NE(missing.error(), "");
  std::ofstream(dir_.path() / "text.dll") << "not a database at all, just some text\n";
  EXPECT_FALSE(c.Open((dir_.path() / "text.dll").string(), ""));
  EXPECT_FALSE(c.Open(file_.string(), "secret"));
  EXPECT_FALSE(c.IsOpen());
  EXPECT_TRUE(c.Open(file_.string(), ""));

  // A failed open of an open connection leaves it as it was.
  EXPECT_FALSE(c.Open((dir_.path() / "missing.dll").string(), ""));
  RecordSet r;
  ASSERT_TRUE(r.Attach(c));
  EXPECT_TRUE(r.Open("mz", kOpenTable));
  EXPECT_EQ(r.RecordCount(), 3);
}

TEST_F(RecordSetTest, QueryReadsByPositionAndPastTheEndGivesFalseAndEmpty) {
  ASSERT_TRUE(rs_.Open(gbk("select * from SC where title= '土土木'"), kOpenQuery));
  EXPECT_EQ(rs_.RecordCount(), 1);
  std::string v = "stale";
  EXPECT_TRUE(rs_.Read(0, v));  // the first record is current without a move
  EXPECT_EQ(v, gbk("土土木"));
  EXPECT_TRUE(rs_.Read(3, v));
  EXPECT_EQ(v, gbk("第一行<BR>第二行"));
  v = "stale";
  EXPECT_FALSE(rs_.Read(4, v));  // no such column
  EXPECT_EQ(v, "");
  EXPECT_FALSE(rs_.Read(-1, v));

  EXPECT_TRUE(rs_.MoveNext());
  v = "stale";
  EXPECT_FALSE(rs_.Read(0, v));  // past the end
  EXPECT_EQ(v, "");
  EXPECT_FALSE(rs_.MoveNext());

  // No row at all: nothing is current from the start.
  ASSERT_TRUE(rs_.Open(gbk("select * from SC where title= '金金金'"), kOpenQuery));
  EXPECT_EQ(rs_.RecordCount(), 0);
  EXPECT_FALSE(rs_.Read(1, v));
  EXPECT_EQ(v, "");
}

TEST_F(RecordSetTest, ValuesReadAsTextInTableColumnOrder) {
  ASSERT_TRUE(rs_.Open("odd", kOpenTable));
  std::string v;
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(rs_.Read(i, v));
    got.push_back(v);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"x", "7", "1.5", ""}));  // NULL reads as empty
}

TEST_F(RecordSetTest, KindTwoTakesOnlyTableNamesAndKindOneOnlyQueries) {
  struct Case {
    const char* text;
    int kind;
    bool opens;
  };
  const Case cases[] = {
      {"mz", kOpenTable, true},
      {"MZ", kOpenTable, true},  // table names ignore letter case, as in SQL
      {"select * from mz", kOpenTable, false},
      {"mz; delete from SC", kOpenTable, false},
      {"nosuchtable", kOpenTable, false},
      {"mz", kOpenQuery, false},
      {"select * from mz", kOpenQuery, true},
      {"select * from mz;", kOpenQuery, true},
      {"delete from mz", kOpenQuery, false},  // a query may not change anything
      {"select * from mz; delete from mz", kOpenQuery, false},
      {"begin", kOpenQuery, false},
      {"select * from mz", 0, false},
      {"select * from mz", 3, false},
      {"mz", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " kind " + std::to_string(c.kind));
    EXPECT_EQ(rs_.Open(c.text, c.kind), c.opens);
    EXPECT_EQ(rs_.IsOpen(), c.opens);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"王浩", "李小龙", "欧阳建国"}));
  EXPECT_EQ(RawColumn(file_, "select count(*) from SC"), std::vector<std::string>{"1"});
}

TEST_F(RecordSetTest, QuerySetsCannotBeChanged) {
  ASSERT_TRUE(rs_.Open("select * from mz", kOpenQuery));
  EXPECT_FALSE(rs_.AddNew());
  EXPECT_FALSE(rs_.Write(1, "x"));
  EXPECT_FALSE(rs_.Delete(kDeleteCurrent));
  EXPECT_FALSE(rs_.Delete(kDeleteAll));
  EXPECT_TRUE(rs_.Update());  // nothing pending
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(RecordSetTest, EverythingFailsOnASetThatIsNotAttachedOrNotOpen) {
  RecordSet loose;
  std::string v = "stale";
  EXPECT_FALSE(loose.Open("mz", kOpenTable));
  EXPECT_EQ(loose.RecordCount(), 0);
  EXPECT_FALSE(loose.MoveFirst());
  EXPECT_FALSE(loose.Read(1, v));
  EXPECT_EQ(v, "");
  EXPECT_FALSE(loose.AddNew());
  EXPECT_FALSE(loose.Update());
  EXPECT_FALSE(loose.Delete(kDeleteAll));

  // Attached but not open.
  EXPECT_FALSE(rs_.MoveFirst());
  EXPECT_FALSE(rs_.AddNew());
  EXPECT_FALSE(rs_.Delete(kDeleteAll));

  // A closed connection cannot be attached to, and closing it closes its open sets.
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  conn_.Close();
  EXPECT_FALSE(rs_.IsOpen());
  EXPECT_FALSE(rs_.Read(1, v));
  EXPECT_FALSE(rs_.Delete(kDeleteAll));
  RecordSet late;
  EXPECT_FALSE(late.Attach(conn_));
  EXPECT_EQ(RawColumn(file_, "select count(*) from mz"), std::vector<std::string>{"3"});
}

TEST_F(RecordSetTest, AddingAFavouriteStoresUtf8AndFillsTheKey) {
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  ASSERT_TRUE(rs_.AddNew());
  std::string v = "stale";
  EXPECT_TRUE(rs_.Read(1, v));  // the new record is current and empty
  EXPECT_EQ(v, "");
  EXPECT_TRUE(rs_.Write(1, gbk("张三丰")));
  EXPECT_FALSE(rs_.Write(2, "x"));  // no such column
  EXPECT_EQ(rs_.RecordCount(), 4);
  ASSERT_TRUE(rs_.Update());
  EXPECT_TRUE(rs_.Read(0, v));
  EXPECT_EQ(v, "4");          // the key the database gave it
  EXPECT_TRUE(rs_.Update());  // nothing left pending

  EXPECT_EQ(Names(), (std::vector<std::string>{"王浩", "李小龙", "欧阳建国", "张三丰"}));
  EXPECT_EQ(RawColumn(file_, "select name from mz where id = 4"), std::vector<std::string>{"张三丰"});
}

TEST_F(RecordSetTest, EditingARecordAndMovingStoresIt) {
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  ASSERT_TRUE(rs_.Move(1));
  EXPECT_TRUE(rs_.Write(1, gbk("李四")));
  EXPECT_TRUE(rs_.MoveNext());  // a move stores the pending change first
  EXPECT_EQ(Names(), (std::vector<std::string>{"王浩", "李四", "欧阳建国"}));

  // A change the database refuses (text for the integer key) is dropped, not half kept.
  ASSERT_TRUE(rs_.MoveFirst());
  EXPECT_TRUE(rs_.Write(0, "not a number"));
  EXPECT_TRUE(rs_.Write(1, gbk("赵五")));
  EXPECT_FALSE(rs_.Update());
  std::string v;
  EXPECT_TRUE(rs_.Read(1, v));
  EXPECT_EQ(v, gbk("王浩"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"王浩", "李四", "欧阳建国"}));

  // A new record that cannot be stored leaves the set.
  ASSERT_TRUE(rs_.AddNew());
  EXPECT_TRUE(rs_.Write(0, "1"));  // key already taken
  EXPECT_FALSE(rs_.Update());
  EXPECT_EQ(rs_.RecordCount(), 3);
  EXPECT_FALSE(rs_.Read(1, v));
}

TEST_F(RecordSetTest, DeletingOneRecordByPosition) {
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  ASSERT_TRUE(rs_.MoveFirst());
  ASSERT_TRUE(rs_.Move(1));
  EXPECT_TRUE(rs_.Delete(kDeleteCurrent));
  std::string v;
  EXPECT_FALSE(rs_.Read(1, v));  // the deleted record is gone
  EXPECT_TRUE(rs_.Update());
  EXPECT_TRUE(rs_.MoveNext());  // its follower
  EXPECT_TRUE(rs_.Read(1, v));
  EXPECT_EQ(v, gbk("欧阳建国"));
  EXPECT_EQ(rs_.RecordCount(), 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"王浩", "欧阳建国"}));

  // A position beyond the set leaves no current record, so the delete hits nothing.
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  EXPECT_FALSE(rs_.Move(2));
  EXPECT_FALSE(rs_.Delete(kDeleteCurrent));
  EXPECT_FALSE(rs_.Move(-1));
  EXPECT_FALSE(rs_.Delete(kDeleteCurrent));
  EXPECT_FALSE(rs_.Delete(2));
  EXPECT_EQ(Names(), (std::vector<std::string>{"王浩", "欧阳建国"}));
}

TEST_F(RecordSetTest, DeletingAllAndAddingAfterwards) {
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  ASSERT_TRUE(rs_.Delete(kDeleteAll));
  EXPECT_EQ(rs_.RecordCount(), 0);  // the set is refreshed
  EXPECT_TRUE(rs_.Update());
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(RawColumn(file_, "select count(*) from SC"), std::vector<std::string>{"1"});  // only mz

  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  ASSERT_TRUE(rs_.AddNew());
  ASSERT_TRUE(rs_.Write(1, gbk("王浩")));
  ASSERT_TRUE(rs_.Update());
  std::string key;
  rs_.Read(0, key);
  EXPECT_EQ(key, "4");  // keys are not reused
  EXPECT_EQ(Names(), std::vector<std::string>{"王浩"});
}

TEST_F(RecordSetTest, TableNamesWithQuotesAreQuotedNotPasted) {
  MakeDatabase(file_, R"(CREATE TABLE "a""b" (id INTEGER PRIMARY KEY, v TEXT);)");
  ASSERT_TRUE(conn_.Open(file_.string(), ""));  // see the new table
  ASSERT_TRUE(rs_.Attach(conn_));
  ASSERT_TRUE(rs_.Open("a\"b", kOpenTable));
  ASSERT_TRUE(rs_.AddNew());
  ASSERT_TRUE(rs_.Write(1, "v"));
  ASSERT_TRUE(rs_.Update());
  EXPECT_TRUE(rs_.Delete(kDeleteAll));
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(RecordSetTest, ReopeningTheConnectionSwitchesFiles) {
  auto other = dir_.path() / "other.dll";
  MakeDatabase(other, "CREATE TABLE mz (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT);");
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  auto before = conn_.Generation();
  // Its own file again (by another spelling of the path): nothing changes.
  ASSERT_TRUE(conn_.Open((dir_.path() / "." / "data.dll").string(), ""));
  EXPECT_EQ(conn_.Generation(), before);
  EXPECT_TRUE(rs_.IsOpen());
  EXPECT_EQ(rs_.RecordCount(), 3);

  ASSERT_TRUE(conn_.Open(other.string(), ""));
  EXPECT_NE(conn_.Generation(), before);
  EXPECT_FALSE(rs_.IsOpen());  // opened on the earlier file
  EXPECT_TRUE(Names().empty());
}

// A writer killed at any moment leaves a sound file whose rows are whole.
TEST_F(RecordSetTest, KilledWriterLeavesWholeRows) {
  const std::string name(300, 'n');
  // The writer tells each stored record through a pipe; it is killed once it has stored 50, so
  // the kill lands in the middle of its writing however fast or slow the machine is.
  int stored[2];
  ASSERT_EQ(pipe(stored), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(stored[0]);
    Connection c;
    RecordSet r;
    if (!c.Open(file_.string(), "") || !r.Attach(c)) _exit(1);
    for (;;) {
      r.Open("mz", kOpenTable);
      // Trim one record at a time so the table is never empty wherever the kill lands.
      if (r.RecordCount() > 200 && r.MoveFirst()) r.Delete(kDeleteCurrent);
      r.AddNew();
      r.Write(1, name);
      if (r.Update()) (void)!write(stored[1], "s", 1);
    }
  }
  close(stored[1]);
  char byte;
  int count = 0;
  while (count < 50 && read(stored[0], &byte, 1) == 1) ++count;
  EXPECT_EQ(count, 50);  // fewer: the writer ended by itself
  kill(child, SIGKILL);  // the read end stays open until then, so no write can end the writer first
  int status = 0;
  waitpid(child, &status, 0);
  close(stored[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  // Reopening rolls back whatever the writer left half done.
  conn_.Close();
  ASSERT_TRUE(conn_.Open(file_.string(), ""));
  ASSERT_TRUE(rs_.Attach(conn_));
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  EXPECT_GT(rs_.RecordCount(), 0);
  for (int i = 0; i < rs_.RecordCount(); ++i, rs_.MoveNext()) {
    std::string v;
    rs_.Read(1, v);
    ASSERT_TRUE(v == name || v == gbk("王浩") || v == gbk("李小龙") || v == gbk("欧阳建国"))
        << "record " << i;
  }
  EXPECT_EQ(RawColumn(file_, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  EXPECT_EQ(RawColumn(file_, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
}

}  // namespace
}  // namespace nw::db
