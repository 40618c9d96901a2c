#pragma once
// Table mz in memory, for tests of the favourites list and its window.
#include <optional>
#include <string>
#include <vector>

#include "saved/favourites.h"
#include "text/gbk.h"

namespace nw::test {

// Table mz in memory, keys handed out in order like the database's own.
class MemoryTable : public FavouritesTable {
 public:
  bool open = true;
  std::vector<FavouriteRecord> records;
  int nextKey = 1;

  std::optional<std::vector<FavouriteRecord>> Records() override {
    if (!open) return std::nullopt;
    return records;
  }
  bool Add(std::string_view name) override {
    if (!open) return false;
    records.push_back({std::to_string(nextKey++), std::string(name)});
    return true;
  }
  bool Delete(std::string_view key) override {
    if (!open) return false;
    for (auto it = records.begin(); it != records.end(); ++it)
      if (it->key == key) {
        records.erase(it);
        return true;
      }
    return false;
  }
  bool DeleteAll() override {
    if (!open) return false;
    records.clear();
    return true;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(GbkToUtf8(r.name));
    return out;
  }
};

}  // namespace nw::test
