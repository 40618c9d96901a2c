// namecli score <name>: the NameScore of a full name, with the three talents read from
// data/data.dll beside the program.
#include <iostream>

#include "cli/command.h"
#include "engine/character_database.h"
#include "engine/score.h"

namespace nw::cli {
namespace {

void OpenDatabaseOnce() {
  static const bool opened = [] {
    bool ok = CharacterDatabase().Open(CharacterDatabasePath(), "");
    // The score still comes out without it, only without the three talents' verdict.
    if (!ok) std::cerr << "namecli score: cannot open the database; three talents left out\n";
    return ok;
  }();
  (void)opened;
}

std::optional<std::string> Score(const std::string& name, std::string&) {
  OpenDatabaseOnce();
  return ScoreName(name);
}

const bool registered = Register({"score", "score <full name>   the name's score out of 100", 64, Score});

}  // namespace
}  // namespace nw::cli
