#include "service/pages/n81_texts.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/character_database.h"
#include "text/text.h"

namespace nw::service::pages {
namespace {

struct Table {
  std::uint64_t generation = 0;
  std::array<std::optional<N81Text>, 82> rows;
};

// Read once per state of the connection.
std::shared_ptr<const Table> CurrentTable() {
  static std::mutex mutex;
  static std::shared_ptr<const Table> table;
  std::lock_guard lock(mutex);
  db::Connection& db = CharacterDatabase();
  if (table && table->generation == db.Generation()) return table;
  auto fresh = std::make_shared<Table>();
  std::vector<std::vector<std::string>> rows;
  if (db.IsOpen() &&
      db.Query("select num, phrase, luck, foundation, meaning from N81", rows, &fresh->generation)) {
    for (auto& r : rows) {
      if (r.size() < 5) continue;
      long long n = TruncateToInteger(LeadingNumber(r[0]));
      if (n >= 1 && n <= 81) fresh->rows[n] = N81Text{r[1], r[2], r[3], r[4]};
    }
  } else {
    fresh->generation = db.Generation();
  }
  table = fresh;
  return table;
}

}  // namespace

std::optional<N81Text> N81TextOf(int number) {
  if (number < 1 || number > 81) return std::nullopt;
  return CurrentTable()->rows[number];
}

int WithinEightyOne(long long number) {
  if (number <= 81) return static_cast<int>(number);
  return static_cast<int>((number - 1) % 80 + 1);
}

}  // namespace nw::service::pages
