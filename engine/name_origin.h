#pragma once
// The score report's last section: where the given name comes from ("名字出处", up to three
// classical lines) and what the full name sounds like ("谐音提示"). The lines come from elsewhere
// (query-service, asked off the window thread), so the section is written for each state of that
// lookup and written again when the answer arrives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/score_report.h"

namespace nw {

struct OriginLine {
  std::string line, title, poet, dynasty;  // GBK
};

struct NameOrigin {
  enum class State { kAsking, kUnreachable, kAnswered };
  State state = State::kAsking;
  std::vector<OriginLine> lines;  // when answered; empty: the library has no line
};

inline constexpr std::size_t kReportOriginLines = 3;

// The given name of a full name (GBK): the last two characters of a three- or four-character
// name, the last one of a two-character name; empty otherwise.
std::string GivenNameOf(std::string_view fullNameGbk);

// The section's lines for `fullNameGbk`, starting with a blank line.
std::vector<StyledLine> NameOriginLines(std::string_view fullNameGbk, const NameOrigin& origin);

}  // namespace nw
