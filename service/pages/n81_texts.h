#pragma once
// The program's own database (data/data.dll) as the name test and the number luck pages read it:
// the 81-number texts of table N81 and the three talents of table SC.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/score.h"
#include "platform/db/record_set.h"

namespace nw::service {

struct N81Text {
  std::string phrase, luck, foundation, meaning;  // GBK
};

class NameDatabase {
 public:
  // Opens the file read as the program reads it; IsOpen tells whether that worked.
  explicit NameDatabase(const std::filesystem::path& file);
  NameDatabase(const NameDatabase&) = delete;
  NameDatabase& operator=(const NameDatabase&) = delete;

  bool IsOpen() const { return open_; }
  // The row of a number 1..81; nullopt without the row.
  const std::optional<N81Text>& N81(int number) const;
  const ThreeTalentsLookup& Talents() const { return talents_; }

 private:
  db::Connection connection_;
  DatabaseThreeTalents talents_{connection_};
  std::array<std::optional<N81Text>, 82> n81_;
  bool open_ = false;
};

// A number past 81 read the common way: 82 is 2 again, and so on.
int WithinEightyOne(long long number);

}  // namespace nw::service
