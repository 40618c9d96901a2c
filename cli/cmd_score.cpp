// namecli score <name>: the NameScore of a full name, with the three talents read from
// data/data.dll beside the program.
#include <iostream>

#include "cli/command.h"
#include "engine/score.h"
#include "platform/db/record_set.h"
#include "platform/files/program_folder.h"

namespace nw::cli {
namespace {

// The command's own connection, opened on the first query of the run.
struct ScoreDatabase {
  ScoreDatabase() {
    // The score still comes out without it, only without the three talents' verdict.
    if (!connection.Open(ShippedDatabaseFile(), ""))
      std::cerr << "namecli score: cannot open the database; three talents left out\n";
  }
  db::Connection connection;
  DatabaseThreeTalents talents{connection};
};

Result<std::string> Score(const std::string& name) {
  static const ScoreDatabase database;
  return std::to_string(ScoreName(name, database.talents));
}

const bool registered = Register({"score", "score <full name>   the name's score out of 100", 64, Score});

}  // namespace
}  // namespace nw::cli
