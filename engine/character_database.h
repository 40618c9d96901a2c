#pragma once
// CharacterDatabase: the program's one connection to data/data.dll (数据库连接1). The main
// window opens it at start-up, the score report opens it again, and the three-talent lookup
// of the score reads through it from any thread.
#include <string>

#include "platform/db/record_set.h"

namespace nw {

db::Connection& CharacterDatabase();

// The folder of the running program (GBK, no trailing separator).
std::string ProgramFolder();
// <program folder>/data/data.dll (GBK).
std::string CharacterDatabasePath();

}  // namespace nw
