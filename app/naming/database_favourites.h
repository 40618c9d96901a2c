#pragma once
// Table mz of the program's database as the favourites list reads and changes it.
#include "platform/db/record_set.h"
#include "saved/favourites.h"

namespace nw::app {

class DatabaseFavourites : public FavouritesTable {
 public:
  explicit DatabaseFavourites(db::Connection& connection) : connection_(connection) {}

  std::optional<std::vector<FavouriteRecord>> Records() override;
  bool Add(std::string_view name) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;

 private:
  // 记录集3 opened on mz by table name.
  bool OpenTable();

  db::Connection& connection_;
  db::RecordSet records_;
};

}  // namespace nw::app
