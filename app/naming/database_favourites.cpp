#include "app/naming/database_favourites.h"

namespace nw::app {
namespace {
constexpr int kKeyField = 0;
constexpr int kNameField = 1;
}  // namespace

bool DatabaseFavourites::OpenTable() {
  return records_.Attach(connection_) && records_.Open("mz", db::kOpenTable);
}

std::optional<std::vector<FavouriteRecord>> DatabaseFavourites::Records() {
  if (!OpenTable()) return std::nullopt;
  std::vector<FavouriteRecord> out;
  records_.MoveFirst();
  const int n = records_.RecordCount();
  for (int i = 0; i < n; ++i) {
    FavouriteRecord r;
    records_.Read(kKeyField, r.key);
    records_.Read(kNameField, r.name);
    out.push_back(std::move(r));
    records_.MoveNext();
  }
  return out;
}

bool DatabaseFavourites::Add(std::string_view name) {
  if (!OpenTable() || !records_.AddNew()) return false;
  const bool written = records_.Write(kNameField, name);
  // A name that was written but could not be stored is not kept, so it is not reported as added.
  const bool stored = records_.Update();
  return written && stored;
}

bool DatabaseFavourites::Delete(std::string_view key) {
  if (!OpenTable() || !records_.MoveFirst()) return false;
  const int n = records_.RecordCount();
  for (int i = 0; i < n; ++i) {
    std::string k;
    if (records_.Read(kKeyField, k) && k == key) return records_.Delete(db::kDeleteCurrent);
    records_.MoveNext();
  }
  return false;
}

bool DatabaseFavourites::DeleteAll() { return OpenTable() && records_.Delete(db::kDeleteAll); }

}  // namespace nw::app
