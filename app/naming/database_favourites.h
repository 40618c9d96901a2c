#pragma once
// Table mz of the program's database as the favourites list reads and changes it.
#include "platform/db/record_set.h"
#include "saved/favourites.h"

namespace nw::app {

class DatabaseFavourites : public FavouritesTable {
 public:
  explicit DatabaseFavourites(db::Connection& connection) : connection_(connection) {}

  Result<std::vector<FavouriteRecord>> Records() override;
  Result<void> Add(std::string_view name) override;
  Result<void> Delete(std::string_view key) override;
  Result<void> DeleteAll() override;

 private:
  // 记录集3 opened on mz by table name.
  bool OpenTable();
  Error Failure() const { return records_.LastError(); }

  db::Connection& connection_;
  db::RecordSet records_;
};

}  // namespace nw::app
