#pragma once
// The four pillars of a moment as positions of the sixty-cycle, the one form every layer uses.
#include <array>

namespace nw {

// Year, month, day and hour pillar: 1 = 甲子 .. 60 = 癸亥; 0 where there is none (all four 0
// outside the calendar's range).
using PillarPositions = std::array<int, 4>;

}  // namespace nw
