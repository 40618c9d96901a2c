// Nickname verdicts, the draw with its fixed bound, the three shapes and the custom evaluation.
#include "generation/nicknames.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/chardata.h"
#include "engine/grids.h"
#include "generation/pools.h"
#include "tests/generation/scripted_random.h"
#include "tests/support/test_support.h"
#include "text/text.h"

namespace nw {
namespace {

using test::gbk;

std::string Luck(int n) { return LuckText(LuckOfNumber(n)); }

TEST(NicknameVerdicts, EachNumberItsOwnTextTrailingBlanksAndRange) {
  // 35, 53, 68, 72 and 73 once repeated a neighbour's verdict; each has its own now.
  EXPECT_EQ(NicknameVerdict(35), gbk("（温和平静）性情温和，处事稳妥，宜在文艺技艺上发展，平安有成。"));
  EXPECT_EQ(NicknameVerdict(73), gbk("（志高力微）志向高远而力有不足，踏实努力，终得平安。"));
  EXPECT_EQ(NicknameVerdict(3), gbk("（三才之数）三才之数，天地人和，大事大业，繁荣昌隆。　"));
  EXPECT_EQ(NicknameVerdict(14), gbk("（破兆） 家庭缘薄，孤独遭难，谋事不达，悲惨不测。"));
  EXPECT_EQ(NicknameVerdict(81), gbk("（万物回春）最吉之数，还本归元，吉祥重叠，富贵尊荣。"));
  std::set<std::string> distinct;
  for (int n = 1; n <= 81; ++n) {
    EXPECT_FALSE(NicknameVerdict(n).empty()) << n;
    distinct.insert(NicknameVerdict(n));
  }
  EXPECT_EQ(distinct.size(), 81u);
  for (int n : {0, -1, 82, 1000}) EXPECT_EQ(NicknameVerdict(n), "") << n;
}

TEST(PickNicknameCharacter, FixedBoundReachesCharacters2To659Only) {
  const std::string& pool = NicknamePool();
  ASSERT_EQ(pool.size(), 2822u);
  ASSERT_EQ(pool, BoysPool() + GirlsPool());
  auto character = [&](int n) { return pool.substr(static_cast<std::size_t>(2 * (n - 1)), 2); };
  // Odd draws skip ahead by ten bytes, even draws by one.
  test::ScriptedRandom random({1, 2, 1307, 1306});
  EXPECT_EQ(PickNicknameCharacter(random), character(6));
  EXPECT_EQ(PickNicknameCharacter(random), character(2));
  EXPECT_EQ(PickNicknameCharacter(random), character(659));
  EXPECT_EQ(PickNicknameCharacter(random), character(654));
  EXPECT_EQ(random.lastRange_, std::make_pair(1, 1307));

  std::set<std::string> drawn;
  for (int r = 1; r <= 1307; ++r) {
    test::ScriptedRandom one({r});
    drawn.insert(PickNicknameCharacter(one));
  }
  std::set<std::string> expected;
  for (int n = 2; n <= 659; ++n) expected.insert(character(n));
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(drawn.count(gbk("安")), 0u);
  EXPECT_EQ(character(1), gbk("安"));
  // Character 659 still lies in the BoysPool part, so nothing of GirlsPool alone is drawn.
  EXPECT_GE(BoysPool().size(), 2u * 659);
}

TEST(NicknameRuns, ShapesRowCountsAndColumns) {
  const std::string surname = gbk("王");
  const int s = KangxiStrokes(surname);
  struct Case {
    NicknameShape shape;
    int rows;
  } cases[] = {{NicknameShape::kDoubled, 360}, {NicknameShape::kLittle, 300}, {NicknameShape::kEr, 300}};
  for (const Case& c : cases) {
    SeededRandom random(7);
    std::vector<NicknameRow> rows;
    RunNicknames(c.shape, surname, random, [&](NicknameRow&& r) { rows.push_back(std::move(r)); });
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    for (int k = 0; k < c.rows; ++k) {
      const NicknameRow& r = rows[static_cast<std::size_t>(k)];
      ASSERT_EQ(r[0], NumberText(k + 1));
      EXPECT_EQ(r[2], PinyinText(r[1], true));
    }
  }
  // One row of each shape with a known character.
  const std::string a = gbk("花");
  const int sa = KangxiStrokes(a), sx = KangxiStrokes(gbk("小")), se = KangxiStrokes(gbk("儿"));
  NicknameRow aa = NicknameRowFor(NicknameShape::kDoubled, 5, a, surname);
  EXPECT_EQ(aa[0], "5");
  EXPECT_EQ(aa[1], gbk("花花"));
  EXPECT_EQ(aa[3], CharElement(a) + " " + CharElement(a));
  // The stroke sum counts the surname, as the verdict does.
  EXPECT_EQ(aa[4], NumberText(s) + "+" + NumberText(sa) + "+" + NumberText(sa) + "=" + NumberText(s + 2 * sa));
  EXPECT_EQ(aa[5], NicknameVerdict(s + 2 * sa));
  EXPECT_EQ(aa[6], Luck(s + 2 * sa));
  NicknameRow little = NicknameRowFor(NicknameShape::kLittle, 1, a, surname);
  EXPECT_EQ(little[1], gbk("小花"));
  EXPECT_EQ(little[4],
            NumberText(s) + "+" + NumberText(sx) + "+" + NumberText(sa) + "=" + NumberText(s + sx + sa));
  EXPECT_EQ(little[5], NicknameVerdict(s + sx + sa));
  NicknameRow er = NicknameRowFor(NicknameShape::kEr, 1, a, surname);
  EXPECT_EQ(er[1], gbk("花儿"));
  EXPECT_EQ(er[3], CharElement(a) + " " + CharElement(gbk("儿")));
  EXPECT_EQ(er[4], NumberText(s) + "+" + NumberText(sa) + "+" + NumberText(se) + "=" + NumberText(s + sa + se));
  EXPECT_EQ(er[6], Luck(s + sa + se));
}

TEST(NicknameRuns, CancelStopsTheRun) {
  SeededRandom random(1);
  std::atomic<bool> cancel{false};
  int rows = 0;
  RunNicknames(
      NicknameShape::kDoubled, gbk("王"), random,
      [&](NicknameRow&&) {
        if (++rows == 10) cancel = true;
      },
      &cancel);
  EXPECT_EQ(rows, 10);
}

TEST(CustomNickname, ByByteLength) {
  const std::string wang = gbk("王");
  ASSERT_EQ(KangxiStrokes(wang), 4);
  ASSERT_EQ(KangxiStrokes(gbk("贝")), 7);

  NicknameRow beibei = CustomNicknameRow(gbk("贝贝"), wang);
  EXPECT_EQ(beibei[0], "1");
  EXPECT_EQ(beibei[1], gbk("贝贝"));
  EXPECT_EQ(beibei[2], PinyinText(gbk("贝贝"), true));
  EXPECT_EQ(beibei[3], CharElement(gbk("贝")) + " " + CharElement(gbk("贝")));
  EXPECT_EQ(beibei[4], "4+7+7=18");
  EXPECT_EQ(beibei[5], NicknameVerdict(18));
  EXPECT_EQ(beibei[5], gbk("（铁镜重磨）权威显达，博得名利，且养柔德，功成名就。"));
  EXPECT_EQ(beibei[6], Luck(18));

  NicknameRow bei = CustomNicknameRow(gbk("贝"), wang);
  EXPECT_EQ(bei[3], CharElement(gbk("贝")));
  EXPECT_EQ(bei[4], "4+7=11");
  EXPECT_EQ(CustomNicknameRow(gbk("贝"), "")[4], "7");
  EXPECT_EQ(bei[5], NicknameVerdict(11));
  EXPECT_EQ(bei[6], Luck(11));

  NicknameRow three = CustomNicknameRow(gbk("贝贝儿"), wang);
  const int se = KangxiStrokes(gbk("儿"));
  EXPECT_EQ(three[4], "4+7+7+" + NumberText(se) + "=" + NumberText(18 + se));
  EXPECT_EQ(three[5], NicknameVerdict(18 + se));

  // Four characters: only number, text and reading.
  NicknameRow four = CustomNicknameRow(gbk("贝贝宝宝"), wang);
  EXPECT_EQ(four[1], gbk("贝贝宝宝"));
  EXPECT_FALSE(four[2].empty());
  for (int c = 3; c < 7; ++c) EXPECT_EQ(four[static_cast<std::size_t>(c)], "") << c;
}

TEST(CustomNickname, CopyTextJoinsFourColumnsWithTwoBlanks) {
  NicknameRow row = CustomNicknameRow(gbk("贝贝"), gbk("王"));
  EXPECT_EQ(NicknameCopyText(row), row[1] + "  " + row[2] + "  " + row[5] + "  " + row[6]);
}

}  // namespace
}  // namespace nw
