// The twelve 2012 zodiac-year articles and the item texts that choose them.
#include "tools/zodiac_year.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "text/text.h"

namespace nw::tools {
namespace {

using test::gbk;

const char* const kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};

TEST(ZodiacYear, ItemsEndInOneSpace) {
  const std::vector<std::string>& items = ZodiacYearItems();
  ASSERT_EQ(items.size(), 12u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(items[static_cast<std::size_t>(i)], gbk(std::string("生肖") + kAnimals[i] + "的2012年的运程 "));
}

TEST(ZodiacYear, ArticlesHaveTheirTitleVerseSizeAndLineBreaks) {
  for (int i = 0; i < 12; ++i) {
    const std::string& article = ZodiacYearArticle(i);
    SCOPED_TRACE(kAnimals[i]);
    EXPECT_GE(article.size(), 8000u);
    EXPECT_LE(article.size(), 9100u);
    const std::vector<std::string> lines = SplitText(article, "\r\n");
    ASSERT_GE(lines.size(), 4u);
    const std::string title = i == 0 ? gbk("属鼠的人2012年龙年总体运势")
                                     : gbk(std::string("属") + kAnimals[i] + "的人2012年总体运势");
    EXPECT_EQ(lines[0], title);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].rfind(gbk("断言："), 0), 0u);
    EXPECT_NE(lines[2].find(gbk("，")), std::string::npos);  // two parts
    // Every break is CR LF; the text fits GBK.
    for (std::size_t at = article.find('\n'); at != std::string::npos; at = article.find('\n', at + 1))
      ASSERT_EQ(article[at - 1], '\r');
    EXPECT_EQ(article.find('?'), std::string::npos);
  }
  EXPECT_EQ(ZodiacYearArticle(12), "");
}

TEST(ZodiacYear, ArticleChosenByExactItemText) {
  const std::string* dragon = ZodiacYearArticleFor(gbk("生肖龙的2012年的运程 "));
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(*dragon, ZodiacYearArticle(4));
  EXPECT_EQ(ZodiacYearArticleFor(gbk("生肖龙的2012年的运程")), nullptr);  // no trailing space
  EXPECT_EQ(ZodiacYearArticleFor(gbk("龙")), nullptr);
}

}  // namespace
}  // namespace nw::tools
