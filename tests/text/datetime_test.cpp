#include "text/datetime.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

using nw::test::gbk;

namespace nw {
namespace {

TEST(DateTimeText, ShortensTrailingZeroParts) {
  struct Case {
    DateTime t;
    const char* text;
  } cases[] = {
      {{2013, 2, 4, 6, 13, 25}, "2013年2月4日6时13分25秒"},
      {{2013, 2, 4, 6, 13, 0}, "2013年2月4日6时13分"},
      {{2013, 2, 4, 6, 0, 0}, "2013年2月4日6时"},
      {{2013, 2, 4, 0, 0, 0}, "2013年2月4日"},
      {{2013, 2, 4, 0, 5, 0}, "2013年2月4日0时5分"},
      {{2013, 2, 4, 0, 0, 7}, "2013年2月4日0时0分7秒"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeText(c.t), gbk(c.text));
    EXPECT_EQ(ParseDateTimeText(gbk(c.text)), c.t) << c.text;
  }
}

TEST(DateTimeText, UnparsableGivesTheYear100) {
  for (const char* bad : {"", "abc", "2013年2月30日", "2013年13月1日", "2013年2月4日25时",
                          "2013年2月4日6时xx", "2013-02-30", "2013年2月"}) {
    EXPECT_EQ(ParseDateTimeText(gbk(bad)), kNoDateTime) << bad;
  }
  EXPECT_EQ(ParseDateTimeText("2013-02-04 06:13:25"), (DateTime{2013, 2, 4, 6, 13, 25}));
  EXPECT_EQ(ParseDateTimeText("2012/5/12"), (DateTime{2012, 5, 12, 0, 0, 0}));
}

TEST(DateTimeArithmetic, SerialsAndWeekdays) {
  DateTime t{2000, 2, 28, 23, 59, 59};
  EXPECT_EQ(AddSeconds(t, 1), (DateTime{2000, 2, 29, 0, 0, 0}));
  EXPECT_EQ(AddSeconds(DateTime{1901, 1, 1, 0, 0, 0}, -1), (DateTime{1900, 12, 31, 23, 59, 59}));
  EXPECT_EQ(DayOfWeek({2026, 12, 13, 0, 0, 0}), 0);  // a Sunday
  EXPECT_EQ(DayOfWeek({1901, 1, 1, 0, 0, 0}), 2);    // a Tuesday
  for (std::int64_t d : {-800000LL, -1LL, 0LL, 1LL, 19000LL, 2900000LL}) {
    int y, m, dd;
    CivilFromDays(d, y, m, dd);
    EXPECT_EQ(DaysFromCivil(y, m, dd), d);
  }
}

}  // namespace
}  // namespace nw
