#include "text/text.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

using nw::test::gbk;

namespace nw {
namespace {

TEST(ReplaceSubtexts, AppliesPairsInOrderIgnoringCase) {
  // The second pair sees the result of the first.
  EXPECT_EQ(ReplaceSubtexts("a<BR>b<br />c<Br>", {{"<br />", "\r\n"}, {"<br>", "\r\n"}}),
            "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ReplaceSubtexts("abc", {{"a", "b"}, {"b", "c"}}), "ccc");
  EXPECT_EQ(ReplaceSubtexts("abc", {{"", "x"}}), "abc");
}

TEST(ReplaceSubtexts, NeverMatchesInsideATwoByteCharacter) {
  // The bytes CE C1 (瘟) stand across the boundary of 奈 (C4 CE) and 量 (C1 BF).
  std::string text = gbk("奈") + gbk("量");  // C4CE C1BF
  std::string find = "\xCE\xC1";           // 瘟, straddling the boundary
  EXPECT_EQ(ReplaceSubtexts(text, {{find, "X"}}), text);
  // A trail byte that looks like an ASCII letter is not a letter: 丄 is 81 41 ("A").
  EXPECT_EQ(ReplaceSubtexts("\x81" "Aa", {{"a", "b"}}), "\x81" "Ab");
}

TEST(SplitText, PiecesAndTheEmptyLastPieceRule) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitText("a,b,c", ","), (V{"a", "b", "c"}));
  EXPECT_EQ(SplitText("a,b,", ","), (V{"a", "b"}));
  EXPECT_EQ(SplitText(",a", ","), (V{"", "a"}));
  EXPECT_EQ(SplitText("a,,b", ","), (V{"a", "", "b"}));
  EXPECT_EQ(SplitText("abc", ","), (V{"abc"}));
  EXPECT_EQ(SplitText("", ","), V{});
  EXPECT_EQ(SplitText("l1\r\nl2\r\n", "\r\n"), (V{"l1", "l2"}));
  std::string sep = gbk("々☆");
  EXPECT_EQ(SplitText(sep + gbk("李白") + sep + gbk("杜甫"), sep), (V{"", gbk("李白"), gbk("杜甫")}));
}

TEST(FindText, CharacterBoundariesCaseAndStart) {
  std::string s = gbk("王浩abcAbc");
  EXPECT_EQ(FindText(s, gbk("浩")), 3);
  EXPECT_EQ(FindText(s, "Abc"), 8);
  EXPECT_EQ(FindText(s, "Abc", 1, true), 5);
  EXPECT_EQ(FindText(s, "abc", 6), -1);
  EXPECT_EQ(FindText(s, "abc", 6, true), 8);
  EXPECT_EQ(FindText(s, ""), -1);
  // 啊 B0A1 followed by 阿 B0A2: "A1B0" exists only across the boundary.
  EXPECT_EQ(FindText(gbk("啊阿"), "\xA1\xB0"), -1);
}

TEST(Width, ConvertsAsciiAndBlankBothWays) {
  EXPECT_EQ(ToFullWidth("A1 "), gbk("Ａ１　"));
  EXPECT_EQ(ToHalfWidth(gbk("Ａ１　，王")), "A1 ," + gbk("王"));
  EXPECT_EQ(ToFullWidth("a\r\n"), gbk("ａ") + "\r\n");
  EXPECT_EQ(ToHalfWidth(ToFullWidth("Hello, World!")), "Hello, World!");
}

TEST(LeadingNumber, ReadsHalfAndFullWidth) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"90", 90},         {"90分", 90},           {gbk("９０"), 90},     {gbk("－１２．５x"), -12.5},
      {" 7", 7},          {"abc", 0},             {"", 0},               {"-", 0},
      {"3.", 3},          {"+4", 4},              {gbk("【 95分】"), 0}, {"0012", 12},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << test::utf8(c.text);
}

TEST(Numbers, ToleranceAndTruncation) {
  EXPECT_TRUE(NumberAtLeast(90, 90));
  EXPECT_TRUE(NumberAtLeast(90 - 1e-8, 90));
  EXPECT_FALSE(NumberAtLeast(89.9999, 90));
  EXPECT_EQ(TruncateToInteger(-2.7), -2);
  EXPECT_EQ(TruncateToInteger(2.7), 2);
}

TEST(ByteSlices, ClampAtTheEnds) {
  EXPECT_EQ(LeftBytes("abc", 5), "abc");
  EXPECT_EQ(RightBytes("abc", 2), "bc");
  EXPECT_EQ(MidBytes("abcdef", 3, 2), "cd");
  EXPECT_EQ(MidBytes("abc", 9, 2), "");
  EXPECT_EQ(TrimBlanks(gbk("　 王 　")), gbk("王"));
}

}  // namespace
}  // namespace nw
