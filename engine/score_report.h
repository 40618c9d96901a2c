#pragma once
// The lines of a name's score report: text, colour and size of each, computed from the subject,
// the birth texts and lookups into the calendar and the database, so they need no window.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numerology.h"
#include "platform/calendar/pillar_positions.h"
#include "text/datetime.h"

namespace nw {

inline constexpr std::uint32_t kReportRed = 0xFF0000;
inline constexpr std::uint32_t kReportBlue = 0x0000FF;
inline constexpr std::uint32_t kReportSky = 0x0088FF;
inline constexpr std::uint32_t kReportSteel = 0x0060C0;
inline constexpr std::uint32_t kReportOchre = 0xC06000;

// One line as AppendStyledLine writes it.
struct StyledLine {
  std::string text;  // GBK
  std::uint32_t rgb = 0;
  int size = 10;  // points; 0 keeps the box's size
  bool newLineFirst = true;
};

// What a report is asked for, built by whoever opens it.
struct ReportRequest {
  std::string name;          // the full name (GBK)
  std::optional<int> score;  // the name's score as its list shows it; none: no score shown
  BirthTexts birth;          // the birth boxes as entered, shown on the report
  DateTime born;             // the moment they name; kNoDateTime when they name none
};
// The request for a name and its score; nullopt for an empty name.
std::optional<ReportRequest> MakeReportRequest(std::string_view name, std::optional<int> score,
                                               const BirthTexts& birth);
// Display: the score as the report's first line shows it, the three bytes that follow "【" in
// the score's tag ("100", " 92").
std::string ReportScoreText(int score);

// Positions 1 to 4 of an N81 row, as stored.
struct N81Row {
  std::string phrase, luck, foundation, meaning;
};

// Where the report's facts come from. Texts are GBK.
struct ScoreReportSources {
  // Year, month, day and hour pillars as cycle positions; all 0 outside the calendar's range.
  std::function<PillarPositions(const DateTime&)> fourPillars;
  std::function<std::string(int position)> cycleName;  // 1 = 甲子 … 60 = 癸亥; empty otherwise
  std::function<std::string(int position)> naYin;
  std::function<std::string(int year)> zodiac;
  // The lunar date of a day ("2012年04月22日", 闰 before a leap month); empty outside the range.
  std::function<std::string(const DateTime&)> lunarDate;
  // The N81 row of a grid number (kNoGrid included); nullopt when there is none.
  std::function<std::optional<N81Row>(int number)> n81;
  // Label, luck word and explanation of the three-talent combination, run together.
  std::function<std::string(Element tian, Element ren, Element di)> threeTalents;
  // 喜用神 of the four pillars by the method of data/texts/favourable_method.txt, as the report
  // names it: "火  土  （身弱，喜印、比劫）"; empty when there is none. Without it the report
  // leaves the 喜用神 line out rather than name the missing elements.
  std::function<std::string(const std::array<int, 4>& pillars)> favourable;
};

// Stem and branch elements of the 60 cycle positions, "木,水," for 甲子, rows joined by CR LF.
const std::string& PillarElementTable();
// The table split into its 60 rows.
const std::vector<std::string>& PillarElementRows();

// Places where `what` occurs in `text`, walking a character at a time; 0 for an empty `what`.
int CountOccurrences(std::string_view text, std::string_view what);

// The birth chart facts the report shows (also used by the birth-chart window).
struct BirthChart {
  std::array<std::string, 4> pillars;  // the positions' names, for display
  std::string elements;                // BirthElements: "水,火,水,土,金,木,火,火,"
  std::array<int, 5> counts{};         // 金 木 水 火 土
  std::string missing;                 // MissingElements: "金  水  "
};
// From the pillars' cycle positions (0: none).
BirthChart ComputeBirthChart(const PillarPositions& positions,
                             const std::function<std::string(int)>& cycleName);

// The report's lines.
std::vector<StyledLine> ScoreReportLines(const ReportRequest& request, const ScoreReportSources& sources);

}  // namespace nw
