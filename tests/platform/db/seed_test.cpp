// The database the build makes from the seed in data/db: what the score, the report and the
// favourites read from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/db/record_set.h"
#include "tests/support/test_support.h"
#include "text/text.h"

using nw::test::gbk;

namespace nw::db {
namespace {

class SeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* built = std::getenv("NW_DATABASE_FILE");
    ASSERT_TRUE(built) << "NW_DATABASE_FILE not set";
    // A copy, so the tests never change the database the build made.
    file_ = dir_.path() / "data.dll";
    std::filesystem::copy_file(built, file_);
    ASSERT_TRUE(conn_.Open(file_.string(), ""));
    ASSERT_TRUE(rs_.Attach(conn_));
  }

  std::string At(int column) {
    std::string v;
    EXPECT_TRUE(rs_.Read(column, v)) << "column " << column;
    return v;
  }

  test::TempDir dir_;
  std::filesystem::path file_;
  Connection conn_;
  RecordSet rs_;
};

TEST_F(SeedTest, ThreeTalentsTableHasEveryCombinationOnce) {
  const char* elements[] = {"木", "火", "土", "金", "水"};
  std::set<std::string> expected;
  for (auto a : elements)
    for (auto b : elements)
      for (auto c : elements) expected.insert(gbk(a) + gbk(b) + gbk(c));

  ASSERT_TRUE(rs_.Open("SC", kOpenTable));
  ASSERT_EQ(rs_.RecordCount(), 125);
  std::set<std::string> titles;
  const std::set<std::string> words = {gbk("吉"), gbk("平"), gbk("凶")};
  for (int i = 0; i < 125; ++i, rs_.MoveNext()) {
    std::string title = At(0), label = At(1), luck = At(2), text = At(3);
    SCOPED_TRACE(test::utf8(title));
    titles.insert(title);
    EXPECT_TRUE(words.count(luck));
    EXPECT_TRUE(ContainsText(label, title));
    // Two to four sentences, each after a line break.
    auto sentences = SplitText(text, "<BR>");
    ASSERT_FALSE(sentences.empty());
    EXPECT_EQ(sentences[0], "");  // starts on its own line after the label and luck word
    EXPECT_GE(sentences.size() - 1, 2u);
    EXPECT_LE(sentences.size() - 1, 4u);
    for (std::size_t s = 1; s < sentences.size(); ++s) EXPECT_EQ(RightBytes(sentences[s], 2), gbk("。"));
  }
  EXPECT_EQ(titles, expected);
}

// The verdict follows the relations of neighbours: 天才 over 人才, 人才 over 地才.
TEST_F(SeedTest, ThreeTalentsVerdictFollowsGeneratingAndOvercoming) {
  const std::pair<const char*, const char*> cases[] = {
      {"木火土", "吉"},  // generates, generates
      {"水水水", "吉"},  // same, same
      {"土火木", "吉"},  // the lower generates the upper, twice
      {"土土木", "平"},  // same, then 木 overcomes 土 from below
      {"金木火", "平"},  // 金 overcomes 木, then 木 generates 火
      {"金木土", "凶"},  // overcomes, overcomes
      {"火金木", "凶"}, {"土水火", "凶"},
  };
  for (auto [title, luck] : cases) {
    SCOPED_TRACE(title);
    ASSERT_TRUE(rs_.Open(gbk(std::string("select * from SC where title= '") + title + "'"), kOpenQuery));
    ASSERT_EQ(rs_.RecordCount(), 1);
    EXPECT_EQ(At(2), gbk(luck));
  }
}

TEST_F(SeedTest, EightyOneNumbersEachWithTheirTexts) {
  ASSERT_TRUE(rs_.Open("N81", kOpenTable));
  ASSERT_EQ(rs_.RecordCount(), 81);
  for (int n = 1; n <= 81; ++n, rs_.MoveNext()) {
    SCOPED_TRACE(n);
    EXPECT_EQ(At(0), std::to_string(n));
    for (int c : {1, 3, 4}) EXPECT_FALSE(At(c).empty());
  }
  // The report asks with the number in quotes.
  ASSERT_TRUE(rs_.Open("select * from N81 where num= '15'", kOpenQuery));
  ASSERT_EQ(rs_.RecordCount(), 1);
  EXPECT_EQ(At(2), gbk("大吉"));
  ASSERT_TRUE(rs_.Open("select * from N81 where num= '82'", kOpenQuery));
  EXPECT_EQ(rs_.RecordCount(), 0);
}

TEST_F(SeedTest, FavouritesStartEmptyWithAnAutomaticKey) {
  ASSERT_TRUE(rs_.Open("mz", kOpenTable));
  EXPECT_EQ(rs_.RecordCount(), 0);
  ASSERT_TRUE(rs_.AddNew());
  ASSERT_TRUE(rs_.Write(1, gbk("王浩")));
  ASSERT_TRUE(rs_.Update());
  EXPECT_EQ(At(0), "1");
  EXPECT_EQ(At(1), gbk("王浩"));
}

}  // namespace
}  // namespace nw::db
