#include "saved/favourites.h"

#include <set>

#include "text/gbk.h"
#include "text/text.h"

namespace nw {

namespace {

// The first record of each non-empty name, in the table's order.
std::vector<FavouriteRecord> DistinctNames(const std::vector<FavouriteRecord>& records) {
  std::set<std::string> names;
  std::vector<FavouriteRecord> out;
  for (const FavouriteRecord& r : records)
    if (!r.name.empty() && names.insert(r.name).second) out.push_back(r);
  return out;
}

}  // namespace

void LoadFavourites(FavouritesTable& table, FavouritesListView& list, const DetailColumnsFn& details) {
  const auto records = table.Records();
  if (!records) return;
  const std::vector<FavouriteRecord> shown = DistinctNames(*records);
  bool same = static_cast<int>(shown.size()) == list.RowCount();
  for (std::size_t i = 0; same && i < shown.size(); ++i)
    same = list.RowName(static_cast<int>(i)) == shown[i].name;
  if (same) return;
  list.ClearRows();
  for (const FavouriteRecord& r : shown) {
    const std::string index = NumberText(list.RowCount() + 1);
    FavouriteColumns columns;
    if (details) columns = details(index, r.name);
    columns[0] = index;
    columns[1] = r.name;
    list.AppendRow(columns, r.key);
  }
}

Result<AddOutcome> AddFavouriteOnce(FavouritesTable& table, std::string_view name) {
  const auto records = table.Records();
  if (!records) return records.failure();
  for (const FavouriteRecord& r : *records)
    if (r.name == name) return AddOutcome::kAlreadyThere;
  if (auto added = table.Add(name); !added) return added.failure();
  return AddOutcome::kAdded;
}

Error NoFavouritesTable() { return Error{Utf8ToGbk("收藏数据库没有打开"), ErrorKind::kUnavailable}; }

std::string AddOutcomeMessage(const Result<AddOutcome>& outcome) {
  if (!outcome) return "增加失败：" + GbkToUtf8(outcome.error()) + "。这个名字没有收藏";
  return *outcome == AddOutcome::kAdded ? "增加成功" : "该名字已在自选列表中";
}

Result<void> DeleteSelectedFavourite(FavouritesTable& table, FavouritesListView& list,
                                     const DetailColumnsFn& details) {
  Result<void> done;
  const int row = list.SelectedRow();
  if (row >= 0 && row < list.RowCount()) {
    const std::string name = list.RowName(row);
    if (const auto records = table.Records()) {
      // Older files may hold a name more than once; every copy goes, or it would come back.
      for (const FavouriteRecord& r : *records)
        if (r.name == name)
          if (auto deleted = table.Delete(r.key); !deleted && done) done = deleted;
    } else {
      done = records.failure();
    }
  }
  LoadFavourites(table, list, details);
  return done;
}

Result<void> DeleteAllFavourites(FavouritesTable& table, FavouritesListView& list, const DetailColumnsFn& details) {
  Result<void> done = table.DeleteAll();
  if (done) list.ClearRows();
  LoadFavourites(table, list, details);
  return done;
}

std::string DeleteFailureMessage(const Error& error) { return "删除失败：" + GbkToUtf8(error.reason); }

std::optional<StyledLine> PickListLine(const ResultRow& row, SeenNameSet& seen) {
  std::string text = ResultRowText(row);
  if (!seen.Add(text)) return std::nullopt;
  return StyledLine{std::move(text), row.score == 100 ? kReportRed : kReportSky, 10, true};
}

}  // namespace nw
