#include "app/naming/database_favourites.h"

#include "text/gbk.h"

namespace nw::app {
namespace {
constexpr int kKeyField = 0;
constexpr int kNameField = 1;
}  // namespace

bool DatabaseFavourites::OpenTable() {
  return records_.Attach(connection_) && records_.Open("mz", db::kOpenTable);
}

Result<std::vector<FavouriteRecord>> DatabaseFavourites::Records() {
  if (!OpenTable()) return Failure();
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

Result<void> DatabaseFavourites::Add(std::string_view name) {
  if (!OpenTable() || !records_.AddNew()) return Failure();
  // A name that was written but could not be stored is not kept, so it is not reported as added.
  if (!records_.Write(kNameField, name)) {
    records_.Close();
    return Error{Utf8ToGbk("收藏表缺少名字一栏，不是本程序的数据库"), ErrorKind::kIo};
  }
  if (!records_.Update()) return Failure();
  return {};
}

Result<void> DatabaseFavourites::Delete(std::string_view key) {
  if (!OpenTable()) return Failure();
  const int n = records_.RecordCount();
  records_.MoveFirst();
  for (int i = 0; i < n; ++i) {
    std::string k;
    if (records_.Read(kKeyField, k) && k == key) {
      if (!records_.Delete(db::kDeleteCurrent)) return Failure();
      return {};
    }
    records_.MoveNext();
  }
  return Error{Utf8ToGbk("这个名字已不在收藏中"), ErrorKind::kInvalidInput};
}

Result<void> DatabaseFavourites::DeleteAll() {
  if (!OpenTable() || !records_.Delete(db::kDeleteAll)) return Failure();
  return {};
}

}  // namespace nw::app
