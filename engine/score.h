#pragma once
// The name score: 100 less the penalties of the grids' luck and of the three talents.
#include <memory>
#include <string>
#include <string_view>

#include "engine/numerology.h"

namespace nw::db {
class Connection;
}

namespace nw {

// The row of table SC for a three-talent combination; all empty when there is none.
struct ThreeTalentsRecord {
  std::string label;        // position 1
  std::string luck;         // position 2: "吉", "平" or "凶"
  std::string explanation;  // position 3, its <BR> and <br /> turned into CR LF
};

// The three-talent rows by combination (the elements of 天, 人 and 地; the table's title is
// their texts run together).
class ThreeTalentsLookup {
 public:
  virtual ~ThreeTalentsLookup() = default;
  // The row of a combination; nullptr when there is none. The row stays valid until this
  // thread's next lookup.
  virtual const ThreeTalentsRecord* Find(Element tian, Element ren, Element di) const = 0;
  // A copy of the row; all empty when there is none.
  ThreeTalentsRecord LookUp(Element tian, Element ren, Element di) const;
};

// Table SC read through a connection; empty while it is not open. Safe from any thread: the
// table is read once per state of the connection and kept in memory.
class DatabaseThreeTalents : public ThreeTalentsLookup {
 public:
  explicit DatabaseThreeTalents(db::Connection& connection);
  ~DatabaseThreeTalents() override;
  const ThreeTalentsRecord* Find(Element tian, Element ren, Element di) const override;

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
};

// Score of a full name (surname followed by the given name, 4, 6 or 8 GBK bytes), 0..100.
int ScoreName(std::string_view fullName, const ThreeTalentsLookup& talents);

// Display: "【100分】" for 100, "【 95分】" below it: the score always fills bytes 3 to 5.
std::string ScoreTagText(int score);

}  // namespace nw
