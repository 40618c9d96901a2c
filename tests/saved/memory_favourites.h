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

  // Why every call fails while the table is not open (GBK), as the database would say it.
  std::string closedReason = Utf8ToGbk("文件只能读取");

  Result<std::vector<FavouriteRecord>> Records() override {
    if (!open) return Closed();
    return records;
  }
  Result<void> Add(std::string_view name) override {
    if (!open) return Closed();
    records.push_back({std::to_string(nextKey++), std::string(name)});
    return {};
  }
  Result<void> Delete(std::string_view key) override {
    if (!open) return Closed();
    for (auto it = records.begin(); it != records.end(); ++it)
      if (it->key == key) {
        records.erase(it);
        return {};
      }
    return Error{"no such key", ErrorKind::kInvalidInput};
  }
  Result<void> DeleteAll() override {
    if (!open) return Closed();
    records.clear();
    return {};
  }
  Error Closed() const { return Error{closedReason, ErrorKind::kIo}; }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(GbkToUtf8(r.name));
    return out;
  }
};

}  // namespace nw::test
