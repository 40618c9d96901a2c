// Reading the poem library through a select function, and the poem box's text.
#include "generation/poetry.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/test_support.h"

namespace nw {
namespace {

using test::gbk;
using test::utf8;

// Answers by the query text; records what was asked (UTF-8). A query it has no reply for fails
// when `down`, else gets the empty reply.
struct FakeLibrary {
  std::map<std::string, std::string> replies;  // "table|columns|condition" -> reply, UTF-8
  std::vector<std::string> asked;
  bool down = false;
  RemoteSelect Select() {
    return [this](std::string_view t, std::string_view c, std::string_view w) -> Result<std::string> {
      std::string key = utf8(t) + "|" + utf8(c) + "|" + utf8(w);
      asked.push_back(key);
      auto it = replies.find(key);
      if (it != replies.end()) return gbk(it->second);
      if (down) return Error{"no service"};
      return std::string();
    };
  }
};

TEST(PoemLibrary, PoetsAndTitlesDropThePieceBeforeTheFirstSeparator) {
  FakeLibrary lib;
  lib.replies["zuo|zuo| n_id=6"] = "前言々☆李白々☆杜甫々☆王维";
  lib.replies["zuo|z_id| n_id=6"] = "々☆10々☆11";  // one id short
  lib.replies["poem|title|id1= 6 and  id2= 10"] = "々☆静夜思々☆赠汪伦";
  const auto found = FetchPoets(lib.Select(), "6");
  ASSERT_TRUE(found);
  const std::vector<PoetRow>& poets = *found;
  ASSERT_EQ(poets.size(), 3u);
  EXPECT_EQ(utf8(poets[0].name), "李白");
  EXPECT_EQ(poets[0].id, "10");
  EXPECT_EQ(utf8(poets[2].name), "王维");
  EXPECT_EQ(poets[2].id, "");
  const auto titles = FetchTitles(lib.Select(), "6", "10");
  ASSERT_TRUE(titles);
  ASSERT_EQ(titles->size(), 2u);
  EXPECT_EQ(utf8((*titles)[1]), "赠汪伦");
  // An empty reply: nothing at all.
  EXPECT_TRUE(FetchPoets(lib.Select(), "9")->empty());
  EXPECT_TRUE(FetchTitles(lib.Select(), "9", "1")->empty());
  // A failed query is passed on, never taken for an empty library.
  lib.down = true;
  EXPECT_EQ(FetchPoets(lib.Select(), "9").error(), "no service");
  EXPECT_EQ(FetchTitles(lib.Select(), "9", "1").error(), "no service");
  EXPECT_EQ(FetchPoemContent(lib.Select(), "9", "1", "x", 0).error(), "no service");
  lib.replies["zuo|zuo| n_id=7"] = "々☆李白";  // the names come, the ids fail
  EXPECT_FALSE(FetchPoets(lib.Select(), "7"));
}

TEST(PoemLibrary, ThePoemIsAskedForByExactTitlePoetAndDynasty) {
  FakeLibrary lib;
  lib.replies["poem|content| title='无题' and id1=6 and id2=31"] = "々☆第一首々☆第二首";
  EXPECT_EQ(utf8(*FetchPoemContent(lib.Select(), "6", "31", gbk("无题"), 0)), "第一首");
  EXPECT_EQ(utf8(*FetchPoemContent(lib.Select(), "6", "31", gbk("无题"), 1)), "第二首");
  EXPECT_EQ(*FetchPoemContent(lib.Select(), "6", "31", gbk("无题"), 2), "");
  // A quote in a title is doubled, never ends the literal; a trail byte like 乗's is no quote.
  EXPECT_EQ(utf8(ExactPoemCondition("6", "3", gbk("it's 乗"))), " title='it''s 乗' and id1=6 and id2=3");
}

TEST(PoemLibrary, PoemBoxTextHasOneLinePerBreakAndNoAdvert) {
  EXPECT_EQ(utf8(PoemBoxText(gbk("床前明月光，<br>举头望明月，<BR>低头"))),
            "床前明月光，\r\n举头望明月，<BR>低头\r\n");
  std::string advert = PoemAdvertFragment();
  for (char& c : advert)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);  // letter case does not matter
  EXPECT_EQ(utf8(PoemBoxText(gbk("春眠不觉晓") + advert + gbk("<br>处处闻啼鸟"))),
            "春眠不觉晓\r\n处处闻啼鸟\r\n");
  EXPECT_EQ(PoemBoxText(""), "");
}

}  // namespace
}  // namespace nw
