#include "engine/score_report.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/grids.h"
#include "engine/naming_chars.h"
#include "tests/support/test_support.h"
#include "text/gbk.h"

namespace nw {
namespace {

using test::gbk;
using test::utf8;

constexpr const char* kStems = "甲乙丙丁戊己庚辛壬癸";
constexpr const char* kBranches = "子丑寅卯辰巳午未申酉戌亥";

std::string CycleNameUtf8(int n) {
  if (n < 1 || n > 60) return {};
  const std::string stems = kStems, branches = kBranches;  // three UTF-8 bytes a character
  return stems.substr(static_cast<std::size_t>((n - 1) % 10) * 3, 3) +
         branches.substr(static_cast<std::size_t>((n - 1) % 12) * 3, 3);
}

// Calendar and database stand-ins: fixed pillars, a marked na-yin and N81 rows built from
// the number, with <BR> marks to show how each position treats them.
struct Sources {
  std::array<std::string, 4> pillars;
  DateTime asked;
  std::map<std::string, N81Row> n81;
  std::string threeTalentsAsked;
  std::string favourable;  // what the 喜用神 source answers

  explicit Sources(std::array<const char*, 4> p) {
    for (int i = 0; i < 4; ++i) pillars[static_cast<std::size_t>(i)] = gbk(p[static_cast<std::size_t>(i)]);
  }
  ScoreReportSources Get() {
    ScoreReportSources s;
    s.fourPillars = [this](const DateTime& t) {
      asked = t;
      std::array<int, 4> at{};
      for (std::size_t i = 0; i < 4; ++i)
        for (int n = 1; n <= 60; ++n)
          if (gbk(CycleNameUtf8(n)) == pillars[i]) at[i] = n;
      return at;
    };
    s.cycleName = [](int n) { return gbk(CycleNameUtf8(n)); };
    s.naYin = [](int n) { return n == 0 ? std::string() : gbk(CycleNameUtf8(n)) + gbk("音"); };
    s.zodiac = [](int year) { return year == 2012 ? gbk("龙") : gbk("?"); };
    // The stand-in knows one day, so a wrong day asked for shows as a missing lunar part.
    s.lunarDate = [](const DateTime& d) {
      return d.year == 2012 && d.month == 5 && d.day == 12 ? gbk("2012年04月22日") : std::string();
    };
    s.n81 = [this](int n) -> std::optional<N81Row> {
      auto it = n81.find(GridNumberText(n));
      if (it == n81.end()) return std::nullopt;
      return it->second;
    };
    s.threeTalents = [this](Element t, Element r, Element d) {
      threeTalentsAsked = utf8(ElementText(t) + ElementText(r) + ElementText(d));
      return gbk("标签吉说明");
    };
    s.favourable = [this](const std::array<int, 4>&) { return favourable; };
    return s;
  }
  void AddN81(const std::string& n) {
    n81[n] = {gbk("数" + n + "<BR>续"), gbk("吉<br>"), gbk("基" + n + "<BR>"), gbk("含<Br>" + n)};
  }
};

const BirthTexts kBirth = {"2012", "05", "12", "12", "12"};

std::vector<StyledLine> Report(const std::string& name, std::optional<int> score, Sources& src) {
  const std::optional<ReportRequest> request = MakeReportRequest(name, score, kBirth);
  return request ? ScoreReportLines(*request, src.Get()) : std::vector<StyledLine>{};
}

// The 字义 line of a given-name character (UTF-8): the naming table's meaning and the first
// sense of its English gloss.
std::string MeaningOf(const char* ch) {
  const NamingChar* c = NamingChars().Find(gbk(ch));
  if (!c) return std::string("no row for ") + ch;
  std::string line = std::string("字义： ") + ch + "  " + utf8(c->meaning);
  const std::string gloss = utf8(c->gloss.substr(0, c->gloss.find(';')));
  return gloss.empty() ? line : line + "（" + gloss + "）";
}

std::vector<std::string> Texts(const std::vector<StyledLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(utf8(l.text));
  return out;
}

TEST(ScoreReportTest, WholeReportOfATwoCharacterName) {
  Sources src({"壬辰", "乙巳", "癸酉", "戊午"});
  for (const char* n : {"5", "15", "12", "2"}) src.AddN81(n);
  const auto lines = Report(gbk("王浩"), 95, src);
  EXPECT_EQ(src.asked, (DateTime{2012, 5, 12, 12, 12, 0}));
  EXPECT_EQ(src.threeTalentsAsked, "土土木");

  auto block = [](const std::string& heading, const std::string& n) {
    return std::vector<std::string>{
        "", heading, "", "第" + n + "数理:数" + n + "\r\n续 (吉)", "基业：基" + n, "含意：含" + n};
  };
  std::vector<std::string> expected = {
      "王浩     总分： 95",
      "----------------------基本信息--------------------------------",
      "王(wang) 浩(hao)",
      "公历： 2012年05月12日12时  农历： 2012年04月22日",
      "属相： 龙",
      "四柱： 壬辰年，乙巳月，癸酉日，戊午时",
      "八字： 壬辰，乙巳，癸酉，戊午",
      "五行： 水,土,木,火,水,金,土,火,",
      "五行个数： 金：1个  木：1个  水：2个  火：2个  土：2个            五行缺：",
      "纳音： 壬辰音  乙巳音  癸酉音  戊午音",
      "五格： 天格5(土)   人格15(土)   地格12(木)   总格15(土)   外格 2(木)",
      "三才： 天才5(土)    人才 5(土)    地才 2(木)",
      "名字五行属性：王(土)  浩(水)",
      MeaningOf("浩"),
      "",
      "----------------------五格释义--------------------------------"};
  for (auto [heading, n] : std::initializer_list<std::pair<const char*, const char*>>{
           {"天格：乃祖先留下来的，其数理对人影响不大。", "5"},
           {"人格：又称主运，是整个姓名的中心点，人一生的命运，均由此人格推断。", "15"},
           {"地格：由名字全部笔画数构成，称为前运，主管人中年以前的活动力。", "12"},
           {"总格：主中年至晚年的命运，又称后运。", "15"},
           {"外格：主管命运之灵力。", "2"}}) {
    for (auto& l : block(heading, n)) expected.push_back(l);
  }
  for (const char* l :
       {"", "----------------------天地人三才释义--------------------------------", "标签吉说明", "",
        "----------------------金木水火土五行命局-----------------------------", "此八字无喜用神"})
    expected.push_back(l);
  ASSERT_EQ(expected.size(), 52u);
  EXPECT_EQ(Texts(lines), expected);

  // Colours and sizes, by line number.
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0].rgb, kReportRed);
  EXPECT_EQ(lines[0].size, 12);
  EXPECT_FALSE(lines[0].newLineFirst);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size, 10) << i + 1;
    EXPECT_TRUE(lines[i].newLineFirst) << i + 1;
  }
  for (int n : {2, 16, 48, 51}) EXPECT_EQ(lines[n - 1].rgb, kReportBlue) << n;
  for (int n : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 52}) EXPECT_EQ(lines[n - 1].rgb, kReportSky) << n;
  for (int n : {18, 24, 30, 36, 42}) EXPECT_EQ(lines[n - 1].rgb, kReportSteel) << n;
  for (int n : {20, 21, 22, 26, 27, 28, 32, 33, 34, 38, 39, 40, 44, 45, 46, 49})
    EXPECT_EQ(lines[n - 1].rgb, kReportOchre) << n;
}

// The 喜用神 line gives what the 喜用神 source says, not the missing elements (those are on the
// 五行缺 line); without the source the line is left out.
TEST(ScoreReportTest, MissingElementsAndTheFavourableElementsAreTwoThings) {
  Sources src({"甲寅", "丙午", "戊辰", "丁未"});  // 木木 火火 土土 火土: no 金, no 水
  src.favourable = gbk("金  水  木  （身强，喜食伤、财、官杀）");
  auto lines = Texts(Report(gbk("王浩"), 100, src));
  EXPECT_EQ(lines[0], "王浩     总分：100");
  EXPECT_EQ(lines[7], "五行： 木,木,火,火,土,土,火,土,");
  EXPECT_EQ(lines[8], "五行个数： 金：0个  木：2个  水：0个  火：3个  土：3个            五行缺：金  水  ");
  EXPECT_EQ(lines.back(), "此八字喜用神为:金  水  木  （身强，喜食伤、财、官杀）");
  ScoreReportSources without = src.Get();
  without.favourable = nullptr;
  lines = Texts(ScoreReportLines(*MakeReportRequest(gbk("王浩"), 100, kBirth), without));
  EXPECT_EQ(lines.back(), "----------------------金木水火土五行命局-----------------------------");
}

TEST(ScoreReportTest, DatesOutsideTheCalendarAreSaidSoNotReadAsMissingElements) {
  Sources src({"", "", "", ""});
  const auto report = Report(gbk("王浩"), 95, src);
  const auto lines = Texts(report);
  // The five chart lines give way to one line; the verdict says the same.
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[4], "属相： 龙");
  EXPECT_EQ(lines[5], "出生日期超出历法范围 1901–2048");
  EXPECT_EQ(report[5].rgb, kReportRed);
  EXPECT_EQ(lines[6].rfind("五格：", 0), 0u);
  EXPECT_EQ(lines.back(), "出生日期超出历法范围 1901–2048");
  for (const std::string& l : lines) EXPECT_EQ(l.find("五行缺"), std::string::npos) << l;
  // Grid numbers without an N81 row give bare texts.
  EXPECT_EQ(lines[15], "第5数理: ()");
  EXPECT_EQ(lines[16], "基业：");
  EXPECT_EQ(lines[17], "含意：");
}

TEST(ScoreReportTest, FourCharacterNamesAndOtherLengths) {
  Sources src({"壬辰", "乙巳", "癸酉", "戊午"});
  auto four = Texts(Report(gbk("欧阳建国"), 88, src));
  ASSERT_EQ(four.size(), 53u);
  EXPECT_EQ(four[2], "欧(ou)  阳(yang)  建(jian) 国(guo)");
  EXPECT_EQ(four[10], "五格： 天格32(木)   人格26(土)   地格20(水)   总格52(木)   外格 26(土)");
  EXPECT_EQ(four[12], "名字五行属性：欧(土)  阳(土)  建(木)  国(木)");
  // The meanings are the given name's: a four-character name has a two-character surname.
  EXPECT_EQ(four[13], MeaningOf("建"));
  EXPECT_EQ(four[14], MeaningOf("国"));
  EXPECT_EQ(four[15], "");

  auto three = Texts(Report(gbk("李小龙"), 80, src));
  EXPECT_EQ(three[2], "李(li)  小(xiao) 龙(long)");
  EXPECT_EQ(three[13], MeaningOf("小"));
  EXPECT_EQ(three[14], MeaningOf("龙"));
  // The surname reads as a surname; a given name's 乐 shows both of its readings.
  EXPECT_EQ(Texts(Report(gbk("曾长乐"), 80, src))[2], "曾(zeng)  长(chang) 乐(le/yue)");
  EXPECT_EQ(Texts(Report(gbk("尉迟恭"), 80, src))[2], "尉(yu)  迟(chi) 恭(gong)");

  // One character (or five): no pinyin or element line, empty grids and blocks.
  auto one = Texts(Report(gbk("王"), 80, src));
  ASSERT_EQ(one.size(), 49u);
  EXPECT_EQ(one[2], "公历： 2012年05月12日12时  农历： 2012年04月22日");
  EXPECT_EQ(one[9], "五格： 天格()   人格()   地格()   总格()   外格 ()");
  EXPECT_EQ(one[10], "三才： 天才()    人才 ()    地才 ()");
  EXPECT_EQ(one[11], "");
  EXPECT_EQ(one[16], "第数理: ()");
  EXPECT_EQ(src.threeTalentsAsked, "");
  EXPECT_EQ(Report(gbk("王浩宇乐乐"), 80, src).size(), 49u);
  // A character the naming table does not hold says so instead of a meaning.
  EXPECT_EQ(Texts(Report(gbk("王龘"), 80, src))[13], "字义： 龘  （字表未收此字）");
  // 尉迟 is a compound surname: 恭 alone is the given name.
  const auto compound = Texts(Report(gbk("尉迟恭"), 80, src));
  EXPECT_EQ(compound[13], MeaningOf("恭"));
  EXPECT_EQ(compound[14], "");
}

TEST(ScoreReportTest, SubjectEdges) {
  Sources src({"壬辰", "乙巳", "癸酉", "戊午"});
  EXPECT_FALSE(MakeReportRequest("", 95, kBirth));
  const std::optional<ReportRequest> tagged = MakeReportRequest(gbk("王浩"), 95, kBirth);
  ASSERT_TRUE(tagged);
  EXPECT_EQ(tagged->name, gbk("王浩"));
  EXPECT_EQ(tagged->score, 95);
  EXPECT_EQ(tagged->born, (DateTime{2012, 5, 12, 12, 12, 0}));
  // The title shows the score as the list's tag has it: three bytes after "【".
  EXPECT_EQ(ReportScoreText(95), " 95");
  EXPECT_EQ(ReportScoreText(100), "100");
  EXPECT_EQ(ReportScoreText(5), " 5\xB7");  // the first byte of 分, as the tag's bytes are
  // Birth boxes that name no moment: the chart is drawn for none, the texts still show.
  const std::optional<ReportRequest> impossible =
      MakeReportRequest(gbk("王浩"), std::nullopt, {"2012", "02", "31", "12", "12"});
  ASSERT_TRUE(impossible);
  EXPECT_EQ(impossible->born, kNoDateTime);
  EXPECT_EQ(Texts(ScoreReportLines(*impossible, src.Get()))[3], "公历： 2012年02月31日12时");
  // Without a tag the title shows no score; the rest of the report still follows.
  auto untagged = Texts(Report(gbk("王浩"), std::nullopt, src));
  EXPECT_EQ(untagged[0], "王浩     总分：");
  EXPECT_EQ(untagged.size(), 52u);
}

TEST(PillarElementTableTest, SixtyRowsOfStemAndBranchElements) {
  const auto& rows = PillarElementRows();
  ASSERT_EQ(rows.size(), 60u);
  EXPECT_EQ(utf8(rows[0]), "木,水,");   // 甲子
  EXPECT_EQ(utf8(rows[10]), "木,土,");  // 甲戌
  EXPECT_EQ(utf8(rows[28]), "水,土,");  // 壬辰
  EXPECT_EQ(utf8(rows[59]), "水,水,");  // 癸亥
  EXPECT_EQ(PillarElementTable().substr(0, 8), gbk("木,水,") + "\r\n");
}

TEST(CountOccurrencesTest, CharacterAligned) {
  EXPECT_EQ(CountOccurrences(gbk("金,金,木,"), gbk("金")), 2);
  EXPECT_EQ(CountOccurrences(gbk("木,水,"), gbk("金")), 0);
  EXPECT_EQ(CountOccurrences("aaa", "aa"), 1);
  EXPECT_EQ(CountOccurrences("abc", ""), 0);
}

}  // namespace
}  // namespace nw
