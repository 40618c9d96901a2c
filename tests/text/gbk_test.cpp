#include "text/gbk.h"

#include <gtest/gtest.h>

#include "text/gbk_literal.h"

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

// Constants are written as UTF-8 and converted once; a character without a GBK form stops the
// program on first use, so a wrong constant cannot pass unnoticed.
const std::string& Greeting() { return "王浩，你好"_gbk; }

TEST(GbkLiteral, ConvertsOnceAndStopsOnACharacterWithoutAGbkForm) {
  EXPECT_EQ(Greeting(), Utf8ToGbk("王浩，你好"));
  EXPECT_EQ(&Greeting(), &Greeting());
  EXPECT_EQ(""_gbk, "");
  EXPECT_DEATH(gbk_literal::Checked("a😀"), "without a GBK form");
}

}  // namespace
}  // namespace nw
