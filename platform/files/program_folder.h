#pragma once
// Where the running program and its shipped data lie: the program folder, the data folder beside
// it (a build) or under its prefix (an installed program), and the shipped database data.dll.
#include <filesystem>

namespace nw {

// The folder of the running program (its executable's folder; the working folder when that
// cannot be read).
std::filesystem::path ProgramFolder();

// The shipped read-only data: data/ beside the executable when it holds data.dll (a build), else
// ../share/nameworkbench (an installed program, wherever its prefix is).
std::filesystem::path ShippedDataDir(const std::filesystem::path& programDir);
// The shipped data.dll: see ShippedDataDir.
std::filesystem::path ShippedDatabaseFile();

}  // namespace nw
