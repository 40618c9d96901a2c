#include "engine/chardata.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/test_support.h"
#include "text/gbk.h"

using nw::test::gbk;
using nw::test::utf8;

namespace nw {
namespace {

struct NameCase {
  const char* name;
  const char* elements;
  const char* strokes;
  const char* kangxi;
};

TEST(CharacterData, WorkedNamesJoinPerCharacter) {
  const NameCase cases[] = {
      {"王浩", "土-水", "4-10", "4-11"},
      {"欧阳建国", "土-土-木-木", "8-6-8-8", "15-17-9-11"},
      {"李小龙", "火-金-火", "7-3-5", "7-3-16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8(NameElementsText(gbk(c.name))), c.elements);
    EXPECT_EQ(NameStrokesText(gbk(c.name)), c.strokes);
    EXPECT_EQ(NameKangxiStrokesText(gbk(c.name)), c.kangxi);
  }
}

TEST(CharacterData, JoinsTakeOnlyNamesOfTwoToFourCharacters) {
  for (const char* name : {"王", "欧阳建国华", ""}) {
    EXPECT_EQ(NameElementsText(gbk(name)), "") << name;
    EXPECT_EQ(NameStrokesText(gbk(name)), "") << name;
    EXPECT_EQ(NameKangxiStrokesText(gbk(name)), "") << name;
  }
  // A character without an element leaves its place empty; a symbol has no strokes either.
  EXPECT_EQ(utf8(NameElementsText(gbk("王①浩"))), "土--水");
  EXPECT_EQ(NameStrokesText(gbk("王①浩")), "4--1-10");
  EXPECT_EQ(NameKangxiStrokesText(gbk("王①浩")), "4-0-11");
}

TEST(KangxiStrokes, MergedCharactersCountAsTheirOwnForm) {
  // A simplified character another word was merged into counts as the name's own character (周
  // not 週, 千 not 韆; 台 as 臺), as the naming tables count them. The others count the form of
  // their ordinary sense (湾 灣, 陈 陳, 欧 歐, 发 發).
  const std::pair<const char*, int> cases[] = {
      {"千", 3},  {"干", 3},  {"于", 3},  {"周", 8},  {"台", 14}, {"吁", 6},  {"后", 6},  {"范", 11},
      {"里", 7},  {"余", 7},  {"湾", 26}, {"陈", 16}, {"欧", 15}, {"阳", 17}, {"龙", 16}, {"国", 11},
      {"发", 12},
  };
  for (const auto& [ch, count] : cases) EXPECT_EQ(KangxiStrokes(gbk(ch)), count) << ch;
}

TEST(KangxiStrokes, VariantSpellingsAreNotTraditionalForms) {
  // 儁 樑 闇 盃 are variant spellings, not characters that merged into these; counting them
  // would inflate common name characters.
  const std::pair<const char*, int> cases[] = {{"俊", 9}, {"梁", 11}, {"暗", 13}, {"杯", 8}};
  for (const auto& [ch, count] : cases) EXPECT_EQ(KangxiStrokes(gbk(ch)), count) << ch;
}

TEST(KangxiStrokes, SurnamesAndNameCharactersDoNotTakeASeparateMergedWord) {
  // 硃 鬍 餘 瀋 薑 嚮 穀 鬆 纔 merged into these in writing but are other words.
  const std::pair<const char*, int> cases[] = {
      {"朱", 6}, {"胡", 11}, {"余", 7}, {"沈", 8}, {"姜", 9}, {"向", 6}, {"谷", 7}, {"松", 8}, {"才", 3},
  };
  for (const auto& [ch, count] : cases) EXPECT_EQ(KangxiStrokes(gbk(ch)), count) << ch;
}

TEST(KangxiStrokes, RadicalsCountInFullForm) {
  const std::pair<const char*, int> cases[] = {
      {"浩", 11},  // 氵 水 4
      {"打", 6},   // 扌 手 4
      {"情", 12},  // 忄 心 4
      {"狗", 9},   // 犭 犬 4
      {"福", 14},  // 礻 示 5
      {"被", 11},  // 衤 衣 6
      {"珍", 10},  // 王 玉 5
      {"琴", 13},  // 王 玉 5
      {"王", 4},   // 王 alone keeps its 4
      {"肝", 9},   // 月 肉 6
      {"朋", 8},   // 月 as the moon stays 4
      {"花", 10},  // 艹 艸 6
      {"郭", 15},  // right 阝 邑 7
      {"阿", 13},  // left 阝 阜 8
      {"建", 9},   // 廴 3
      {"迅", 10},  // 辶 辵 7
      {"泰", 9},   // counted as indexed (水 4 + 5), not as written with 氺
      {"露", 20},  // 雨 8 + 12, one less than written
      {"紫", 11},  // 糸 6 + 5
      {"考", 6},   // 耂 counts as written
      {"敬", 13},  // strokes beyond the radical as the Kangxi dictionary counts them
  };
  for (const auto& [ch, count] : cases) EXPECT_EQ(KangxiStrokes(gbk(ch)), count) << ch;
}

TEST(KangxiStrokes, ACharacterThatIsARadicalCountsAsThatRadical) {
  // Written today with fewer strokes than the Kangxi radical they are.
  const std::pair<const char*, int> cases[] = {
      {"鼎", 13}, {"瓦", 5}, {"鬼", 10}, {"长", 8}, {"水", 4}, {"木", 4},
  };
  for (const auto& [ch, count] : cases) EXPECT_EQ(KangxiStrokes(gbk(ch)), count) << ch;
}

TEST(KangxiStrokes, NumeralsCountAsTheirValue) {
  int value = 1;
  for (const char* ch : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"})
    EXPECT_EQ(KangxiStrokes(gbk(ch)), value++) << ch;
}

TEST(KangxiStrokes, TellingRowsStandInTheirGroups) {
  const std::pair<int, const char*> groups[] = {
      {1, "一乙"},        {2, "二丁乃入了人刀刁力匕卜又"},
      {28, "戆艳凿驩鹦"}, {29, "骊鹳"},
      {30, "鲡鸾鹂"},     {32, "籲"},
      {33, "麤"},
  };
  for (const auto& [count, row] : groups) {
    std::string text = gbk(row);
    for (std::size_t i = 0; i < text.size(); i += 2)
      EXPECT_EQ(KangxiStrokes(text.substr(i, 2)), count) << utf8(text.substr(i, 2));
  }
}

TEST(KangxiStrokes, UnlistedOrMalformedKeysCountZero) {
  EXPECT_EQ(KangxiStrokes("\xD7\xFA"), 0);  // unassigned Hanzi position
  EXPECT_EQ(KangxiStrokes(gbk("Ａ")), 0);
  EXPECT_EQ(KangxiStrokes("ab"), 0);
  EXPECT_EQ(KangxiStrokes("\xB0"), 0);
  EXPECT_EQ(KangxiStrokes(""), 0);
  // Only the first two bytes are the key.
  EXPECT_EQ(KangxiStrokes(gbk("王浩")), 4);
  // GBK characters beyond GB2312 are counted too (traditional forms typed by users).
  EXPECT_EQ(KangxiStrokes(gbk("陳")), 16);
}

TEST(SimplifiedStrokes, CountsAsWrittenTodayForEveryGbkIdeograph) {
  const std::pair<const char*, int> cases[] = {
      {"啊", 10}, {"阿", 7}, {"埃", 10}, {"爱", 10}, {"安", 6}, {"爨", 30}, {"三", 3},
      {"诗", 8},  {"陳", 10}, {"玥", 8},  {"珺", 11}, {"疎", 12},
  };
  for (const auto& [ch, count] : cases) EXPECT_EQ(SimplifiedStrokes(gbk(ch)), count) << ch;
  EXPECT_EQ(SimplifiedStrokes("\xD7\xFA"), 0);
  EXPECT_EQ(SimplifiedStrokes("\xD7\xFE"), 0);
  EXPECT_EQ(SimplifiedStrokes(gbk("Ａ")), -1);
  EXPECT_EQ(SimplifiedStrokes("a"), -1);
}

TEST(CharElement, TellingRowsAndWorkedCharacters) {
  const std::pair<const char*, const char*> lists[] = {
      {"土", "又一乙己山土丸兀丫也尢于厄切王"},
      {"木", "干工弓丌及孑巾久口廿乞彡已卞丐"},
      {"火", "刁丁二力了彳大孓女勺巳乇幺弋丈"},
      {"水", "勹卜乜凡亡下子巴比不歹反方分夫父"},
      {"金", "匕刀人入厶才"},
      // characters in two received lists take the later one
      {"水", "文"},
      {"火", "章自"},
  };
  for (const auto& [element, row] : lists) {
    std::string text = gbk(row);
    for (std::size_t i = 0; i < text.size(); i += 2)
      EXPECT_EQ(utf8(CharElement(text.substr(i, 2))), element) << utf8(text.substr(i, 2));
  }
}

TEST(CharElement, CharactersTheNamingTableLacksFollowItsRules) {
  // None of these stands in the naming table; its own radical and sound rules place them.
  const std::pair<const char*, const char*> cases[] = {
      {"泽", "水"},                              // 氵
      {"源", "水"}, {"钜", "金"},                // 钅
      {"炜", "火"},                              // 火
      {"染", "木"},                              // 木
      {"斌", "水"},                              // labial initial
      {"哲", "火"},                              // zh-: the tradition counts it with the tongue sounds
      {"政", "火"}, {"知", "火"}, {"号", "水"},  // h-
      {"陳", "火"},                              // a traditional form takes the element of its simplified one
      {"發", "水"},
  };
  for (const auto& [ch, element] : cases) EXPECT_EQ(utf8(CharElement(gbk(ch))), element) << ch;
  EXPECT_EQ(CharElement(gbk("Ａ")), "");
  EXPECT_EQ(CharElement("\xD7\xFA"), "");
  EXPECT_EQ(CharElement(""), "");
}

// Kangxi counts that two public naming tables print alike (a third agrees where it lists the
// character), among the most common given-name characters. Where a simplified character merged
// several words, the naming lists count the form of its ordinary sense (志 not 誌, 秋 not 鞦).
TEST(KangxiStrokes, CommonNameCharactersCountAsNamingDictionariesPrint) {
  const std::pair<const char*, int> cases[] = {
      {"志", 7},  {"秋", 9},  {"家", 10}, {"发", 12}, {"冬", 5},  {"克", 7},  {"同", 6},  {"合", 6},
      {"蒙", 16}, {"旋", 11}, {"为", 12}, {"勋", 16}, {"露", 20}, {"紫", 11}, {"鼎", 13}, {"瓦", 5},
      {"鬼", 10}, {"净", 12}, {"华", 14}, {"学", 16}, {"惠", 12}, {"豪", 14}, {"恒", 10}, {"珍", 10},
      {"忠", 8},  {"长", 8},  {"张", 11}, {"展", 10}, {"元", 4},  {"月", 4},  {"义", 13}, {"雅", 12},
      {"宜", 8},  {"晓", 16}, {"昊", 8},  {"岩", 23}, {"璐", 18}, {"毓", 14}, {"泰", 9},
  };
  for (const auto& [ch, count] : cases) EXPECT_EQ(KangxiStrokes(gbk(ch)), count) << ch;
  // 王志强 and 陈秋月 now stand on these counts.
  EXPECT_EQ(NameKangxiStrokesText(gbk("王志强")), "4-7-11");
  EXPECT_EQ(NameKangxiStrokesText(gbk("陈秋月")), "16-9-4");
}

// Elements the naming tables agree on where sound classes alone would go wrong: h- and x- are
// 水, zh ch sh are 火, the old ng- initials 木, and sun and light are 火.
TEST(CharElement, CommonNameCharactersTakeTheNamingDictionaryElement) {
  const std::pair<const char*, const char*> groups[] = {
      {"水", "华红香兴学会喜宏惠和豪恒"},
      {"火", "珍志忠振长中传陈张展明晓光昊昕显"},
      {"木", "元月义彦雅颖业宜语"},
      {"金", "秋旋紫净"},
      {"土", "为勋瓦"},
  };
  for (const auto& [element, row] : groups) {
    std::string text = gbk(row);
    for (std::size_t i = 0; i < text.size(); i += 2)
      EXPECT_EQ(utf8(CharElement(text.substr(i, 2))), element) << utf8(text.substr(i, 2));
  }
}

// Common given-name characters whose count and element every naming dictionary agrees on.
TEST(CharacterData, CommonNameCharactersAsParentsLookThemUp) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"浩", 11, "水"}, {"宇", 6, "土"},  {"轩", 10, "土"}, {"涵", 12, "水"}, {"子", 3, "水"},
      {"梓", 11, "木"}, {"欣", 8, "木"},  {"怡", 9, "土"},  {"诗", 13, "金"}, {"雨", 8, "水"},
      {"泽", 17, "水"}, {"博", 12, "水"}, {"思", 9, "金"},  {"嘉", 14, "木"}, {"佳", 8, "木"},
      {"俊", 9, "火"},  {"林", 8, "木"},  {"森", 12, "木"}, {"杨", 13, "木"}, {"若", 11, "木"},
  };
  for (const auto& [ch, strokes, element] : cases) {
    EXPECT_EQ(KangxiStrokes(gbk(ch)), strokes) << ch;
    EXPECT_EQ(utf8(CharElement(gbk(ch))), element) << ch;
  }
}

TEST(CharacterData, EveryGb2312HanziIsComplete) {
  int hanzi = 0;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      bool unassigned = lead == 0xD7 && trail >= 0xFA;
      if (unassigned) {
        EXPECT_EQ(SimplifiedStrokes(ch), 0);
        continue;
      }
      ++hanzi;
      SCOPED_TRACE(utf8(ch));
      int kangxi = KangxiStrokes(ch), simplified = SimplifiedStrokes(ch);
      EXPECT_TRUE(kangxi >= 1 && kangxi <= 33) << kangxi;
      EXPECT_TRUE(simplified >= 1 && simplified <= 30) << simplified;
      EXPECT_FALSE(CharElement(ch).empty());
      std::string py = PinyinText(ch, false);
      EXPECT_TRUE(!py.empty() && py.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
          << py;
    }
  }
  EXPECT_EQ(hanzi, 6763);
}

// Every GBK ideograph a name box takes is counted, has an element and reads; the few the tables
// cannot read are refused as name characters, never shown with a count of 0 or -1.
TEST(CharacterData, EveryGbkIdeographIsCompleteOrRefused) {
  int complete = 0, refused = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      if (KangxiStrokes(ch) == 0) {
        EXPECT_FALSE(IsNameCharacter(ch));
        continue;
      }
      SCOPED_TRACE(utf8(ch));
      if (!IsNameCharacter(ch)) {
        ++refused;
        EXPECT_EQ(UncountedCharacters(gbk("王") + ch), ch);
        continue;
      }
      ++complete;
      EXPECT_GE(SimplifiedStrokes(ch), 1);
      EXPECT_FALSE(CharElement(ch).empty());
      EXPECT_FALSE(PinyinText(ch, false).empty());
    }
  }
  EXPECT_GE(complete, 20900);
  EXPECT_LE(refused, 30);
  EXPECT_EQ(UncountedCharacters(gbk("王玥珺疎")), "");
  EXPECT_EQ(utf8(UncountedCharacters(gbk("王①a①"))), "①a");
}

TEST(IsHanzi, FirstTwoBytesOfTheUnalteredText) {
  EXPECT_TRUE(IsHanzi(gbk("张")));
  EXPECT_TRUE(IsHanzi(gbk("张三")));
  EXPECT_TRUE(IsHanzi(gbk("张 ")));
  EXPECT_FALSE(IsHanzi(gbk(" 张")));  // long enough without spaces, but starts with a space
  EXPECT_FALSE(IsHanzi(gbk("Ａ")));   // full-width letter
  EXPECT_FALSE(IsHanzi(gbk("陳")));   // GBK extension, outside the Hanzi area
  EXPECT_FALSE(IsHanzi("\xD7"));
  EXPECT_FALSE(IsHanzi(""));
  EXPECT_TRUE(IsHanzi("\xD7\xFA"));  // the area test alone, assigned or not
}

TEST(PinyinText, ReadingsSpacesAndOtherCharacters) {
  EXPECT_EQ(PinyinText(gbk("张三"), true), "zhang san ");
  EXPECT_EQ(PinyinText(gbk("A张"), true), "Azhang ");
  EXPECT_EQ(PinyinText(gbk("王浩"), false), "wanghao");
  EXPECT_EQ(PinyinText(gbk("女绿"), false), "nulu");  // ü written u
  // Each character's naming reading (engine/readings.h); a full name reads its surname as one.
  EXPECT_EQ(PinyinText(gbk("长曾卜"), false), "changcengbu");
  EXPECT_EQ(PinyinText(gbk("朝莎晟"), false), "zhaoshasheng");
  EXPECT_EQ(NamePinyinText(gbk("曾长青"), true), "zeng chang qing ");
  EXPECT_EQ(NamePinyinText(gbk("尉迟恭"), false), "yuchigong");
  EXPECT_EQ(PinyinText(gbk("李 1号"), true), "li  1hao ");
  EXPECT_EQ(PinyinText(gbk("１２"), true), "12");
  EXPECT_EQ(PinyinText(gbk("陳玥"), true), "chen yue ");  // GBK beyond GB2312 reads too
  EXPECT_EQ(PinyinText("", true), "");
}

}  // namespace
}  // namespace nw
