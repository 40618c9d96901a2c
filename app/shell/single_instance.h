#pragma once
// The single-instance rule: a copy of the program ends when another process of the same user runs
// under the same executable file name (the caller lists only that user's processes).
#include <string>
#include <string_view>
#include <vector>

namespace nw::app {

// `name` with its last three bytes in ASCII upper case: abc.exe -> abc.EXE.
std::string UpperCaseTail(std::string_view name);

// How many of `running` are named exactly `ownName` or UpperCaseTail(ownName) (byte
// comparison, case-sensitive). The calling process is in the list, so 2 or more means another
// copy runs.
int CountInstances(const std::vector<std::string>& running, std::string_view ownName);
inline bool AnotherInstanceRuns(const std::vector<std::string>& running, std::string_view ownName) {
  return CountInstances(running, ownName) >= 2;
}

}  // namespace nw::app
