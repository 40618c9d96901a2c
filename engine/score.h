#pragma once
// The name score: 100 less the penalties of the grids' luck and of the three talents.
#include <string>
#include <string_view>

#include "engine/chardata.h"

namespace nw {

// The row of table SC for a three-talent combination; all empty when there is none.
struct ThreeTalentsRecord {
  std::string label;        // position 1
  std::string luck;         // position 2: "吉", "平" or "凶"
  std::string explanation;  // position 3, its <BR> and <br /> turned into CR LF
};

// 0..100 as decimal text.
using NameScore = std::string;

// Reads SC through CharacterDatabase; empty while the database is not open. Safe from any
// thread: the table is read once per state of the connection and kept in memory.
ThreeTalentsRecord LookUpThreeTalents(std::string_view tian, std::string_view ren, std::string_view di);

// Score of a full name (surname followed by the given name, 4, 6 or 8 GBK bytes).
NameScore ScoreName(std::string_view fullName);

// "【100分】" for 100, "【 95分】" below it: the score always fills bytes 3 to 5.
std::string ScoreTag(std::string_view score);

}  // namespace nw
