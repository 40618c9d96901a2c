#include "net/extract.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace nw::net {
namespace {

using test::gbk;

TEST(TextBetween, FirstPieceBetweenMarkers) {
  struct Case {
    std::string text, left, right, want;
  } cases[] = {
      {"<TD>姓名</td>", "<td>", "</TD>", "姓名"},                       // letter case ignored
      {"<b>一</b><b>二</b>", "<b>", "</b>", "一"},                      // first piece only
      {"<b>一</b>", "<i>", "</b>", ""},                                 // left missing
      {"<b>一</b>", "<b>", "</i>", ""},                                 // right missing
      {"<b>一</b>", "<b>", "", ""},                                     // empty right marker
      {"<a href=\"x\">链接</a>", "href=#引号x#引号>", "</a>", "链接"},  // quote marks
      {"</b>前<b>后</b>", "<b>", "</b>", "后"},                         // right searched after left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(test::utf8(TextBetween(gbk(c.text), gbk(c.left), gbk(c.right))), c.want);
  }
}

TEST(TextBetween, TrailByteNeverStartsAMarker) {
  // 刟 is 0x84 0x61: its trail byte is the letter a.
  std::string text = gbk("刟>错</A>对<a>真</a>");
  EXPECT_EQ(test::utf8(TextBetween(text, "a>", "</a>")), "对<a>真");
  EXPECT_EQ(test::utf8(TextBetween(text, "<a>", "</a>")), "真");
}

TEST(AllTextsBetween, ListItemsOnSeparateLines) {
  std::string page = gbk("<ul>\n<li>金</li>\n<LI>木</LI>\n<li>水\n火</li>\n<li>土</li>\r\n</ul>");
  std::vector<std::string> list{"old"};
  int n = AllTextsBetween(page, "<li>", "</li>", list, "[", "]");
  ASSERT_EQ(n, 3);
  // The item broken by a line feed is skipped; a CR before the line feed is just a character.
  EXPECT_EQ(list, (std::vector<std::string>{gbk("[金]"), gbk("[木]"), gbk("[土]")}));
}

TEST(AllTextsBetween, ShortestPiecesLeftToRight) {
  std::vector<std::string> list;
  EXPECT_EQ(AllTextsBetween("<b>1</b><b>2</b>x<b></b>", "<b>", "</b>", list), 3);
  EXPECT_EQ(list, (std::vector<std::string>{"1", "2", ""}));
}

TEST(AllTextsBetween, MatchesWholeCharactersNotBytes) {
  std::vector<std::string> list;
  // 僢 is 0x83 0x62 and 刟 0x84 0x61: byte matching would find "b>" and "A>" inside them.
  EXPECT_EQ(AllTextsBetween(gbk("僢>内容</b>"), "b>", "</b>", list), 0);
  EXPECT_EQ(AllTextsBetween(gbk("刟>内容</a>"), "A>", "</A>", list), 0);
  // Characters with such trail bytes inside a piece come back whole, as do bytes that are not GBK.
  std::string odd = gbk("<p>僢刟") + "\x80\xFF" + gbk("王</p>");
  ASSERT_EQ(AllTextsBetween(odd, "<P>", "</P>", list), 1);
  EXPECT_EQ(list[0], gbk("僢刟") + "\x80\xFF" + gbk("王"));
  // "." takes one whole character.
  ASSERT_EQ(AllTextsBetween(gbk("名:王浩;"), gbk("名:."), ";", list), 1);
  EXPECT_EQ(list[0], gbk("浩"));
}

TEST(AllTextsBetween, UnescapedSignsKeepTheirMeaning) {
  std::vector<std::string> list;
  // "." in a marker matches any character; "(" is escaped and matches itself.
  EXPECT_EQ(AllTextsBetween("a.b(x)aXb(y)", "a.b(", ")", list), 2);
  EXPECT_EQ(list, (std::vector<std::string>{"x", "y"}));
  // A marker that leaves a broken expression gives nothing.
  EXPECT_EQ(AllTextsBetween("a\\", "a\\", "", list), 0);
  EXPECT_TRUE(list.empty());
}

TEST(RegexEscape, EscapesOnlyTheListedSigns) {
  EXPECT_EQ(RegexEscape("a+b?c*[d](e){f}.g\\h^$|"), "a\\+b\\?c\\*\\[d\\]\\(e\\)\\{f\\}.g\\h^$|");
  EXPECT_EQ(RegexEscape(gbk("王{浩}")), gbk("王\\{浩\\}"));
}

TEST(PercentCoding, EncodeEveryByteAndDecodeBack) {
  EXPECT_EQ(PercentEncode("Ab"), "%41%62");
  EXPECT_EQ(PercentEncode(gbk("王")), "%CD%F5");
  EXPECT_EQ(PercentDecode("%CD%f5x%41"), gbk("王") + "xA");
  EXPECT_EQ(PercentDecode("plain text"), "plain text");
  // Not followed by two hexadecimal digits: left alone.
  EXPECT_EQ(PercentDecode("100%"), "100%");
  EXPECT_EQ(PercentDecode("%G1%4"), "%G1%4");
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(PercentDecode(PercentEncode(all)), all);
}

TEST(RegexObject, MatchesGroupsReplaceAndOptions) {
  RegexObject re;
  EXPECT_EQ(re.Pattern(), "");
  ASSERT_TRUE(re.Execute("(\\w+)=(\\d+)", "a=1, B=22, c=x"));
  EXPECT_EQ(re.Pattern(), "(\\w+)=(\\d+)");
  ASSERT_EQ(re.Count(), 2);
  EXPECT_EQ(re.MatchText(2), "B=22");
  EXPECT_EQ(re.SubMatchText(2, 2), "22");
  EXPECT_EQ(re.SubMatchCount(), 2);
  EXPECT_EQ(re.SubMatchText(3, 1), "");
  EXPECT_EQ(re.Replace("$2:$1$$"), "1:a$, 22:B$, c=x");

  // Copies keep their own results.
  RegexObject copy = re;
  ASSERT_TRUE(re.Execute("^x", "x\nx\ny", true, true, false));
  EXPECT_EQ(re.Count(), 1);  // not global
  EXPECT_EQ(copy.Count(), 2);
  ASSERT_TRUE(re.Execute("^x", "x\nx\ny"));
  EXPECT_EQ(re.Count(), 2);  // multiline: "^" after each line feed
  ASSERT_TRUE(re.Execute("^x", "x\nx\ny", false, false, true));
  EXPECT_EQ(re.Count(), 1);
  ASSERT_TRUE(re.Execute("X", "x", true));
  EXPECT_EQ(re.Count(), 0);  // case-sensitive
  EXPECT_FALSE(re.Execute("(", "x"));
  EXPECT_EQ(re.Count(), 0);
}

}  // namespace
}  // namespace nw::net
