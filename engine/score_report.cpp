#include "engine/score_report.h"

#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/naming_chars.h"
#include "engine/readings.h"
#include "engine/score.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace {

// The toneless reading of the name's i-th character, the surname read as a surname; a given-name
// character with two naming readings in common use shows both (乐 le/yue).
std::string ReadingAt(std::string_view name, std::size_t i) {
  std::string_view r = NameSyllableAt(name, 2 * i);
  if (r.empty()) return PinyinText(name.substr(2 * i, 2), false);
  std::string out;
  auto append = [&out](std::string_view reading) {
    for (char c : Toneless(reading)) out += c == 'v' ? 'u' : c;  // ü not told apart from u
  };
  append(r);
  if (2 * i >= SurnameBytes(name))
    if (std::string_view second = SecondNamingReading(name.substr(2 * i, 2)); !second.empty()) {
      out += '/';
      append(second);
    }
  return out;
}

// The characters of a GBK name, two bytes each (a lone trailing byte kept as it is).
std::vector<std::string> Characters(std::string_view name) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t len = CharLengthAt(name, i);
    out.emplace_back(name.substr(i, len));
    i += len;
  }
  return out;
}

class LineWriter {
 public:
  void Add(std::string text, std::uint32_t rgb) { lines_.push_back({std::move(text), rgb, 10, true}); }
  void Blank() { Add({}, kReportSky); }
  std::vector<StyledLine> Take() { return std::move(lines_); }
  std::vector<StyledLine> lines_;
};

}  // namespace

const std::string& PillarElementTable() {
  static const std::string table = [] {
    const char* stems[10] = {"木", "木", "火", "火", "土", "土", "金", "金", "水", "水"};
    const char* branches[12] = {"水", "土", "木", "木", "土", "火", "火", "土", "金", "金", "土", "水"};
    std::string text;
    for (int n = 1; n <= 60; ++n) {
      if (n > 1) text += "\r\n";
      text += Utf8ToGbk(stems[(n - 1) % 10]) + "," + Utf8ToGbk(branches[(n - 1) % 12]) + ",";
    }
    return text;
  }();
  return table;
}

const std::vector<std::string>& PillarElementRows() {
  static const std::vector<std::string> rows = SplitText(PillarElementTable(), "\r\n");
  return rows;
}

std::optional<ReportRequest> MakeReportRequest(std::string_view name, std::optional<int> score,
                                               const BirthTexts& birth) {
  if (name.empty()) return std::nullopt;
  ReportRequest request;
  request.name = std::string(name);
  request.score = score;
  request.birth = birth;
  request.born = BirthMoment(birth);
  return request;
}

std::string ReportScoreText(int score) { return LeftBytes(ScoreTagText(score).substr(2), 3); }

int CountOccurrences(std::string_view text, std::string_view what) {
  if (what.empty()) return 0;
  int n = 0;
  for (int at = FindText(text, what); at > 0; at = FindText(text, what, at + static_cast<int>(what.size())))
    ++n;
  return n;
}

BirthChart ComputeBirthChart(const PillarPositions& positions,
                             const std::function<std::string(int)>& cycleName) {
  BirthChart chart;
  const auto& rows = PillarElementRows();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const int n = positions[i];
    if (n < 1 || n > 60) continue;
    if (cycleName) chart.pillars[i] = cycleName(n);
    chart.elements += rows[static_cast<std::size_t>(n - 1)];
  }
  const char* names[5] = {"金", "木", "水", "火", "土"};
  for (int i = 0; i < 5; ++i) {
    chart.counts[static_cast<std::size_t>(i)] = CountOccurrences(chart.elements, Utf8ToGbk(names[i]));
    if (chart.counts[static_cast<std::size_t>(i)] == 0) chart.missing += Utf8ToGbk(names[i]) + "  ";
  }
  return chart;
}

namespace {

// "字义： 浩  水势盛大，引申为广大、正大（great）".
std::string MeaningLine(const std::string& ch) {
  const NamingChar* c = NamingChars().Find(ch);
  if (!c) return "字义： "_gbk + ch + "  （字表未收此字）"_gbk;
  std::string line = "字义： "_gbk + ch + "  " + c->meaning;
  const std::string gloss = c->gloss.substr(0, c->gloss.find(';'));
  if (!gloss.empty()) line += "（"_gbk + gloss + "）"_gbk;
  return line;
}

}  // namespace

std::vector<StyledLine> ScoreReportLines(const ReportRequest& request, const ScoreReportSources& sources) {
  const std::string& name = request.name;
  const std::string shownScore = request.score ? ReportScoreText(*request.score) : std::string();
  const BirthTexts& birth = request.birth;
  PillarPositions positions{};
  if (sources.fourPillars) positions = sources.fourPillars(request.born);
  const BirthChart chart = ComputeBirthChart(positions, sources.cycleName);
  const std::array<std::string, 4>& pillars = chart.pillars;

  const std::vector<std::string> chars = Characters(name);
  const bool gridLength = name.size() == 4 || name.size() == 6 || name.size() == 8;
  const FiveGrids g = ComputeFiveGrids(name);
  const std::string dTian = GridNumberText(ElementDigit(g.tian)), dRen = GridNumberText(ElementDigit(g.ren)),
                    dDi = GridNumberText(ElementDigit(g.di));
  const std::array<int, 5> d = GridDigits(g);  // 天 人 地 总 外
  auto element = [&d](int i) { return ElementText(ElementOfDigit(d[static_cast<std::size_t>(i)])); };

  LineWriter out;
  // 1
  out.lines_.push_back({name + "     总分："_gbk + shownScore, kReportRed, 12, false});
  // 2
  out.Add("----------------------基本信息--------------------------------"_gbk, kReportBlue);
  // 3: name with pinyin, the last join a single space
  if (gridLength) {
    std::string line;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (i > 0) line += i + 1 == chars.size() ? " " : "  ";
      line += chars[i] + "(" + ReadingAt(name, i) + ")";
    }
    out.Add(line, kReportSky);
  }
  // 4 to 10: the birth facts. Line 4 shows the date as entered and the lunar date it falls on.
  std::string line4 = "公历： "_gbk + birth.year + "年"_gbk + birth.month + "月"_gbk + birth.day + "日"_gbk +
                      birth.hour + "时"_gbk;
  const std::string lunar = sources.lunarDate ? sources.lunarDate(request.born) : std::string();
  if (!lunar.empty()) line4 += "  农历： "_gbk + lunar;
  out.Add(line4, kReportSky);
  const int yearNumber = static_cast<int>(TruncateToInteger(LeadingNumber(birth.year)));
  out.Add("属相： "_gbk + (sources.zodiac ? sources.zodiac(yearNumber) : std::string()), kReportSky);
  // Without pillars every element would read as missing: say why instead.
  const bool inRange = positions != PillarPositions{};
  const std::string outOfRange = "出生日期超出历法范围 1901–2048"_gbk;
  if (inRange) {
    out.Add("四柱： "_gbk + pillars[0] + "年，"_gbk + pillars[1] + "月，"_gbk + pillars[2] + "日，"_gbk +
                pillars[3] + "时"_gbk,
            kReportSky);
    out.Add(
        "八字： "_gbk + pillars[0] + "，"_gbk + pillars[1] + "，"_gbk + pillars[2] + "，"_gbk + pillars[3],
        kReportSky);
    out.Add("五行： "_gbk + chart.elements, kReportSky);
    const auto& c = chart.counts;
    out.Add("五行个数： 金："_gbk + NumberText(c[0]) + "个  木："_gbk + NumberText(c[1]) + "个  水："_gbk +
                NumberText(c[2]) + "个  火："_gbk + NumberText(c[3]) + "个  土："_gbk + NumberText(c[4]) +
                "个"_gbk + "            五行缺："_gbk + chart.missing,
            kReportSky);
    std::string naYin;
    for (int i = 0; i < 4; ++i) {
      if (i > 0) naYin += "  ";
      if (sources.naYin) naYin += sources.naYin(positions[static_cast<std::size_t>(i)]);
    }
    out.Add("纳音： "_gbk + naYin, kReportSky);
  } else {
    out.Add(outOfRange, kReportRed);
  }
  // 11: grids with the elements of their digits
  out.Add("五格： 天格"_gbk + GridNumberText(g.tian) + "(" + element(0) + ")   人格"_gbk +
              GridNumberText(g.ren) + "(" + element(1) + ")   地格"_gbk + GridNumberText(g.di) + "(" +
              element(2) + ")   总格"_gbk + GridNumberText(g.zong) + "(" + element(3) + ")   外格 "_gbk +
              GridNumberText(g.wai) + "(" + element(4) + ")",
          kReportSky);
  // 12: the three talents show the digits, not the grid numbers
  out.Add("三才： 天才"_gbk + dTian + "(" + element(0) + ")    人才 "_gbk + dRen + "(" + element(1) +
              ")    地才 "_gbk + dDi + "(" + element(2) + ")",
          kReportSky);
  // 13
  if (gridLength) {
    std::string line = "名字五行属性："_gbk;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (i > 0) line += "  ";
      line += chars[i] + "(" + CharElement(chars[i]) + ")";
    }
    out.Add(line, kReportSky);
    // 14..: the meaning of each given-name character (after a compound surname, 尉迟恭: 恭 only),
    // with the first sense of Unihan's English gloss.
    for (std::size_t i = SurnameBytes(name) / 2; i < chars.size(); ++i) out.Add(MeaningLine(chars[i]), kReportSky);
  }
  out.Blank();
  out.Add("----------------------五格释义--------------------------------"_gbk, kReportBlue);

  struct Block {
    const char* heading;
    int number;
  };
  const Block blocks[5] = {
      {"天格：乃祖先留下来的，其数理对人影响不大。", g.tian},
      {"人格：又称主运，是整个姓名的中心点，人一生的命运，均由此人格推断。", g.ren},
      {"地格：由名字全部笔画数构成，称为前运，主管人中年以前的活动力。", g.di},
      {"总格：主中年至晚年的命运，又称后运。", g.zong},
      {"外格：主管命运之灵力。", g.wai},
  };
  for (const Block& b : blocks) {
    out.Blank();
    std::optional<N81Row> row;
    if (sources.n81) row = sources.n81(b.number);
    if (!row) row.emplace();
    out.Add(Utf8ToGbk(b.heading), kReportSteel);
    out.Blank();
    const std::string crlf = "\r\n";
    out.Add("第"_gbk + GridNumberText(b.number) + "数理:"_gbk +
                ReplaceSubtexts(row->phrase, {{"<BR>", crlf}}) + " (" +
                ReplaceSubtexts(row->luck, {{"<BR>", ""}}) + ")",
            kReportOchre);
    out.Add("基业："_gbk + ReplaceSubtexts(row->foundation, {{"<BR>", ""}}), kReportOchre);
    out.Add("含意："_gbk + ReplaceSubtexts(row->meaning, {{"<BR>", ""}}), kReportOchre);
  }
  out.Blank();
  out.Add("----------------------天地人三才释义--------------------------------"_gbk, kReportBlue);
  const ThreeTalents talents = ThreeTalentsOf(g);
  out.Add(sources.threeTalents ? sources.threeTalents(talents.tian, talents.ren, talents.di) : std::string(),
          kReportOchre);
  out.Blank();
  out.Add("----------------------金木水火土五行命局-----------------------------"_gbk, kReportBlue);
  if (!inRange)
    out.Add(outOfRange, kReportRed);
  else if (sources.favourable) {
    // The 喜用神 of the chart (the same as 精选名字 and namecli report), not the missing elements:
    // those are on the 五行缺 line.
    const std::string favourable = sources.favourable(positions);
    out.Add(favourable.empty() ? "此八字无喜用神"_gbk : "此八字喜用神为:"_gbk + favourable, kReportSky);
  }
  return out.Take();
}

}  // namespace nw
