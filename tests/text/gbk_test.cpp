#include "text/gbk.h"

#include <gtest/gtest.h>

namespace nw {
namespace {

TEST(Gbk, RoundTripsAndReplacesWhatDoesNotFit) {
  EXPECT_EQ(Utf8ToGbk("王浩"), "\xCD\xF5\xBA\xC6");
  EXPECT_EQ(GbkToUtf8("\xCD\xF5\xBA\xC6"), "王浩");
  EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");       // no GBK form
  EXPECT_EQ(Utf8ToGbk("a\xFF" "b"), "a?b");   // broken UTF-8
  EXPECT_EQ(GbkToUtf8("a\xFF"), "a?");        // broken GBK at the end
  EXPECT_TRUE(Utf8FitsGbk("王浩 abc"));
  EXPECT_FALSE(Utf8FitsGbk("😀"));
  EXPECT_EQ(CharCount(Utf8ToGbk("王浩ab")), 4u);
}

}  // namespace
}  // namespace nw
