#include "engine/score.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

#include "engine/chardata.h"
#include "engine/grids.h"
#include "platform/db/record_set.h"
#include "tests/support/test_support.h"
#include "text/text.h"

using nw::test::gbk;

namespace nw {
namespace {

void MakeDatabase(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  std::string why = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << why;
}

std::filesystem::path BuiltDatabase() {
  const char* p = std::getenv("NW_DATABASE_FILE");
  return p ? p : "";
}

// The first GB2312 Hanzi with k Kangxi strokes, so names can be made from stroke counts.
std::string CharWithStrokes(int k) {
  for (int lead = 0xB0; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      if (KangxiStrokes(ch) == k) return ch;
    }
  ADD_FAILURE() << "no character with " << k << " strokes";
  return "";
}

std::string NameOfStrokes(std::initializer_list<int> strokes) {
  std::string name;
  for (int k : strokes) name += CharWithStrokes(k);
  return name;
}

// Verdicts chosen per combination, so each three-talent penalty shows; the others have no row.
constexpr const char* kFixtureSc = R"(
  CREATE TABLE SC (title TEXT PRIMARY KEY, label TEXT, luck TEXT, explanation TEXT);
  INSERT INTO SC VALUES
    ('土土木', '标签甲', '吉', '一<BR>二<br />三<Br>四'),
    ('木木木', '', '凶', ''), ('木火土', '', '平', ''), ('火土水', '', '吉', ''),
    ('金金土', '', '平', ''), ('火土金', '', '吉', '');
)";

class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = dir_.path() / "data.dll";
    MakeDatabase(fixture_, kFixtureSc);
  }
  test::TempDir dir_;
  db::Connection db_;
  DatabaseThreeTalents talents_{db_};
  std::filesystem::path fixture_;
};

TEST(ScoreTagText, ScoreAlwaysInBytesThreeToFive) {
  const std::pair<int, const char*> cases[] = {
      {100, "【100分】"}, {99, "【 99分】"}, {95, "【 95分】"}, {34, "【 34分】"}, {5, "【 5分】"},
  };
  for (auto [score, tag] : cases) EXPECT_EQ(ScoreTagText(score), gbk(tag)) << score;
}

TEST_F(ScoreTest, WorkedExampleAndTheDatabaseState) {
  const std::string name = gbk("王浩");  // 人格 15 大吉, 地格 12 凶, 总格 15 大吉, talents 土土木
  // Without an open database the talents cost nothing.
  EXPECT_EQ(ScoreName(name, talents_), 88);
  EXPECT_EQ(talents_.LookUp(Element::kEarth, Element::kEarth, Element::kWood).luck, "");

  ASSERT_TRUE(db_.Open(fixture_.string(), ""));
  EXPECT_EQ(ScoreName(name, talents_), 88);  // 土土木 is 吉 here
  ASSERT_TRUE(db_.Open(BuiltDatabase().string(), ""));
  EXPECT_EQ(ScoreName(name, talents_), 86);  // and 平 in the shipped table
  db_.Close();
  EXPECT_EQ(ScoreName(name, talents_), 88);
}

// Each lookup reads its own connection, even when one thread alternates between them.
TEST_F(ScoreTest, TwoLookupsKeepTheirOwnConnections) {
  ASSERT_TRUE(db_.Open(fixture_.string(), ""));
  db::Connection shipped;
  ASSERT_TRUE(shipped.Open(BuiltDatabase().string(), ""));
  DatabaseThreeTalents shippedTalents(shipped);
  const std::string name = gbk("王浩");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ScoreName(name, talents_), 88);
    EXPECT_EQ(ScoreName(name, shippedTalents), 86);
  }
}

TEST_F(ScoreTest, PenaltiesOfEveryRow) {
  ASSERT_TRUE(db_.Open(fixture_.string(), ""));
  struct Case {
    std::initializer_list<int> strokes;
    const char* talents;
    int score;
    const char* why;
  };
  const Case cases[] = {
      {{1, 1}, "木木木", 22, "4 bytes: 人 2 大凶 19, 地 2 大凶 17, 总 2 大凶 13, 外 not counted, 凶 29"},
      {{1, 1, 1}, "木木木", 18, "人 2 大凶 19, 地 2 大凶 17, 外 2 大凶 17, 总 3, 凶 29"},
      {{1, 2, 3}, "木火土", 85, "人 3, 地 5, 外 4 凶 12, 总 6 半吉 1, 平 2"},
      {{1, 3, 4}, "木火金", 88, "人 4 凶 12, 地 7 吉, 外 5, 总 8 吉, no row"},
      {{2, 4, 6}, "火土水", 76, "人 6 半吉 1, 地 10 凶 12, 外 7 吉, 总 12 凶 11, 吉"},
      {{6, 1, 5}, "金金土", 85, "人 7 吉, 地 6 半吉 1, 外 6 半吉 1, 总 12 凶 11, 平 2"},
      {{1, 11, 22}, "木木火", 75, "人 12 凶 12, 地 33, 外 23, 总 34 大凶 13, no row"},
      {{1, 22, 22}, "木火火", 88, "人 23, 地 44 凶 12, 外 23, 总 45 no class, no row"},
      {{20, 23, 22, 25}, "火土金", 100, "人 45, 地 47, 外 45, 总 90: no class, 吉"},
  };
  for (const Case& c : cases) {
    std::string name = NameOfStrokes(c.strokes);
    SCOPED_TRACE(test::utf8(name) + ": " + c.why);
    ThreeTalents t = ThreeTalentsOf(ComputeFiveGrids(name));
    EXPECT_EQ(test::utf8(ElementText(t.tian) + ElementText(t.ren) + ElementText(t.di)), c.talents);
    EXPECT_EQ(ScoreName(name, talents_), c.score);
  }
}

TEST_F(ScoreTest, UnsupportedLengthsScoreThirtyFour) {
  ASSERT_TRUE(db_.Open(BuiltDatabase().string(), ""));
  // Every grid empty: each looked up as "0", 大凶 (19 + 17 + 13 + 17); no talents, no cost.
  for (const std::string& name : {gbk("王"), gbk("王小明明明"), gbk("欧阳小明明明"), std::string()})
    EXPECT_EQ(ScoreName(name, talents_), 34) << test::utf8(name);
}

TEST_F(ScoreTest, LookUpGivesTheRowWithLineBreaks) {
  ASSERT_TRUE(db_.Open(fixture_.string(), ""));
  ThreeTalentsRecord r = talents_.LookUp(Element::kEarth, Element::kEarth, Element::kWood);
  EXPECT_EQ(r.label, gbk("标签甲"));
  EXPECT_EQ(r.luck, gbk("吉"));
  EXPECT_EQ(r.explanation, gbk("一\r\n二\r\n三\r\n四"));

  ThreeTalentsRecord none = talents_.LookUp(Element::kWater, Element::kWater, Element::kWater);
  EXPECT_EQ(none.label + none.luck + none.explanation, "");
  // No elements at all (a name the grids do not cover) find nothing.
  EXPECT_EQ(talents_.LookUp(Element::kNone, Element::kNone, Element::kNone).luck, "");
}

// The kept rows give what a query per combination gives, and follow changes of the table.
TEST_F(ScoreTest, LookUpAgreesWithTheTableAndFollowsChanges) {
  std::filesystem::path copy = dir_.path() / "copy.dll";
  std::filesystem::copy_file(BuiltDatabase(), copy);
  ASSERT_TRUE(db_.Open(copy.string(), ""));
  db::RecordSet rs;
  ASSERT_TRUE(rs.Attach(db_));
  const char* elements[] = {"木", "火", "土", "金", "水"};
  for (auto a : elements)
    for (auto b : elements)
      for (auto c : elements) {
        std::string title = gbk(a) + gbk(b) + gbk(c);
        ASSERT_TRUE(rs.Open("select * from SC where title= '" + title + "'", db::kOpenQuery));
        std::string label, luck, text;
        rs.Read(1, label);
        rs.Read(2, luck);
        rs.Read(3, text);
        ThreeTalentsRecord r =
            talents_.LookUp(ElementOfText(gbk(a)), ElementOfText(gbk(b)), ElementOfText(gbk(c)));
        EXPECT_EQ(r.label, label);
        EXPECT_EQ(r.luck, luck);
        EXPECT_EQ(r.explanation, ReplaceSubtexts(text, {{"<BR>", "\r\n"}}));
        EXPECT_FALSE(ContainsText(r.explanation, "<BR>", true));
      }

  // A change stored through the connection is seen by the next lookup.
  ASSERT_TRUE(rs.Open("SC", db::kOpenTable));
  ASSERT_TRUE(rs.Move(0));
  std::string title;
  rs.Read(0, title);
  ASSERT_TRUE(rs.Delete(db::kDeleteCurrent));
  EXPECT_EQ(talents_
                .LookUp(ElementOfText(title.substr(0, 2)), ElementOfText(title.substr(2, 2)),
                        ElementOfText(title.substr(4, 2)))
                .luck,
            "");
}

// The numbers' luck words in N81 are those of the grid luck lists.
TEST(SeedLuck, EightyOneNumbersAgreeWithTheLuckLists) {
  db::Connection conn;
  db::RecordSet rs;
  ASSERT_TRUE(conn.Open(BuiltDatabase().string(), ""));
  ASSERT_TRUE(rs.Attach(conn));
  for (int n = 1; n <= 81; ++n) {
    ASSERT_TRUE(rs.Open("select * from N81 where num= '" + std::to_string(n) + "'", db::kOpenQuery));
    std::string luck;
    EXPECT_TRUE(rs.Read(2, luck));
    EXPECT_EQ(test::utf8(luck), test::utf8(LuckText(LuckOfNumber(n)))) << n;
  }
}

// Workers score while the main thread reopens the database and stores favourites, as the list
// fillers do while the window goes on working.
TEST_F(ScoreTest, ManyThreadsScoreAtOnce) {
  // Two copies, so that each reopening really switches files and closes the open sets.
  const std::filesystem::path copies[] = {dir_.path() / "a.dll", dir_.path() / "b.dll"};
  for (const auto& c : copies) std::filesystem::copy_file(BuiltDatabase(), c);
  ASSERT_TRUE(db_.Open(copies[0].string(), ""));
  std::vector<std::string> names;
  for (int a = 1; a <= 20; ++a)
    for (int b = 1; b <= 20; b += 3)
      for (int c = 2; c <= 20; c += 5) names.push_back(NameOfStrokes({a, b, c}));
  std::map<std::string, int> expected;
  for (const auto& n : names) expected[n] = ScoreName(n, talents_);

  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::atomic<long> scored{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 6; ++t)
    workers.emplace_back([&, t] {
      for (std::size_t i = t; !stop; i = (i + 5) % names.size(), ++scored)
        if (ScoreName(names[i], talents_) != expected[names[i]]) ++wrong;
    });
  db::RecordSet favourites;
  for (int i = 0; i < 60; ++i) {
    // No ASSERT here: the workers must be joined whatever happens.
    EXPECT_TRUE(db_.Open(copies[i % 2].string(), ""));
    EXPECT_TRUE(favourites.Attach(db_) && favourites.Open("mz", db::kOpenTable) && favourites.AddNew() &&
                favourites.Write(1, gbk("王浩")) && favourites.Update());
  }
  stop = true;
  for (auto& w : workers) w.join();
  EXPECT_GT(scored, 0);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace nw
