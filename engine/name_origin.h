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
  std::string ch;  // 字出: only this character of the name stands in the line (the name has no 出处)
};

struct NameOrigin {
  enum class State { kAsking, kUnreachable, kAnswered };
  State state = State::kAsking;
  std::vector<OriginLine> lines;  // when answered; empty: the library has no line
};

inline constexpr std::size_t kReportOriginLines = 3;

// What an answer says of the name: a line where it stands as a word (出处), only lines of its
// characters one by one (字出), no line at all; unknown while asking or unreachable.
enum class OriginKind { kUnknown, kSource, kCharsOnly, kNone };
OriginKind OriginKindOf(const NameOrigin& origin);

// The given name of a full name (GBK): the last two characters of a three- or four-character
// name, the last one of a two-character name; empty otherwise.
std::string GivenNameOf(std::string_view fullNameGbk);

// The section's lines for `fullNameGbk`, starting with a blank line.
std::vector<StyledLine> NameOriginLines(std::string_view fullNameGbk, const NameOrigin& origin);

}  // namespace nw
