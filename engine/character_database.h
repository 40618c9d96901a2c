#pragma once
// Where the program's database data/data.dll lies. The connection to it (数据库连接1) belongs
// to the naming context the program builds at start-up.
#include <filesystem>
#include <string>

namespace nw {

// The folder of the running program (GBK, no trailing separator).
std::string ProgramFolder();

// The shipped read-only data: data/ beside the executable when it holds data.dll (a build), else
// ../share/nameworkbench (an installed program, wherever its prefix is).
std::filesystem::path ShippedDataDir(const std::filesystem::path& programDir);
// The shipped data.dll (GBK): see ShippedDataDir.
std::string CharacterDatabasePath();

}  // namespace nw
