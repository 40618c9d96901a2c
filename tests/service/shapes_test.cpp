#include "service/shapes.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace nw::service {
namespace {

using test::gbk;

TEST(ParseQuery, TheTextsTheProgramSends) {
  struct Case {
    std::string text;
    Shape shape;
    std::int64_t first, second;
    std::string literal;
  } cases[] = {
      {"select zuo from zuo where  n_id=6", Shape::PoetNamesOfDynasty, 6, 0, ""},
      {"select z_id from zuo where  n_id=14", Shape::PoetIdsOfDynasty, 14, 0, ""},
      {"select title from poem where id1= 6 and  id2= 120", Shape::TitlesOfPoet, 6, 120, ""},
      {"select content from poem where  title like '%静夜思%'", Shape::ContentOfTitle, 0, 0, "%静夜思%"},
      {"select zhuangtai from sys where gongneng='gonggao3'", Shape::SysValue, 0, 0, "gonggao3"},
      // Letter case and blanks are free, as they are to a database.
      {"SELECT Zuo\r\nFROM zuo WHERE n_id = 6 ", Shape::PoetNamesOfDynasty, 6, 0, ""},
      // A doubled quote inside a literal is one quote of the value.
      {"select content from poem where title like '%it''s%'", Shape::ContentOfTitle, 0, 0, "%it's%"},
      // Two-byte characters are taken whole: 乗 ends in the byte of a backslash.
      {"select content from poem where title like '%乗''%'", Shape::ContentOfTitle, 0, 0, "%乗'%"},
      // One poem by its exact title, dynasty and poet.
      {"select content from poem where  title='相思' and id1=6 and id2=12", Shape::ContentOfPoem, 6, 12,
       "相思"},
      {"select content from poem where title='it''s' and id1=14 and id2=3", Shape::ContentOfPoem, 14, 3,
       "it's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::utf8(c.text));
    auto q = ParseQuery(gbk(c.text));
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->shape, c.shape);
    EXPECT_EQ(q->first, c.first);
    EXPECT_EQ(q->second, c.second);
    EXPECT_EQ(test::utf8(q->text), c.literal);
  }
}

TEST(ParseQuery, EverythingElseIsRefused) {
  const char* refused[] = {
      "",
      "select * from zuo",
      "select zuo from zuo",
      "select zuo from zuo where n_id=6; drop table zuo",
      "select zuo from zuo where n_id=6 or 1=1",
      "select zuo from zuo where n_id=6 --",
      "select zuo from zuo where n_id=-6",
      "select zuo from zuo where n_id=6e3",
      "select zuo from zuo where n_id=1234567890",
      "select zuo from users where n_id=6",
      "select name from sqlite_master where n_id=6",
      "select content from poem where title like '%a%' union select zuo from zuo",
      "select content from poem where title like '%a",
      "select content from poem where title like '%a'%'",
      "select content from poem where title like %a%",
      "select zhuangtai from sys where gongneng=gonggao3",
      "drop table poem",
      "update sys set zhuangtai='x' where gongneng='gonggao3'",
      "select title from poem where id1=6 and id2=1 and 1=1",
      "select content from poem where title='a' and id1=6",
      "select content from poem where title='a' and id1=6 and id2=1 or 1=1",
      "select content from poem where title=a and id1=6 and id2=1",
      "select content from poem where title like 'a' and id1=6 and id2=1",
  };
  for (const char* text : refused) EXPECT_FALSE(ParseQuery(text).has_value()) << text;
  EXPECT_FALSE(ParseQuery("select content from poem where title like '" + std::string(300, 'x') + "'"));
  EXPECT_FALSE(ParseQuery(std::string("select zuo from zuo where n_id=6\0", 33)));
}

TEST(StripTimestamp, OnlyTheProgramsPrefix) {
  const std::string mark = gbk("☆々☆");
  EXPECT_EQ(StripTimestamp("21:3:9" + mark + "select 1"), "select 1");
  EXPECT_EQ(StripTimestamp("select 1"), "select 1");
  EXPECT_EQ(StripTimestamp(mark + "select 1"), mark + "select 1");
  EXPECT_EQ(StripTimestamp("x" + mark + "select 1"), "x" + mark + "select 1");
}

}  // namespace
}  // namespace nw::service
