#pragma once
// Where the program's database data/data.dll lies. The connection to it (数据库连接1) belongs
// to the naming context the program builds at start-up.
#include <string>

namespace nw {

// The folder of the running program (GBK, no trailing separator).
std::string ProgramFolder();
// <program folder>/data/data.dll (GBK).
std::string CharacterDatabasePath();

}  // namespace nw
