#include "saved/favourites.h"

#include <set>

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

AddOutcome AddFavouriteOnce(FavouritesTable& table, std::string_view name) {
  const auto records = table.Records();
  if (!records) return AddOutcome::kFailed;
  for (const FavouriteRecord& r : *records)
    if (r.name == name) return AddOutcome::kAlreadyThere;
  return table.Add(name) ? AddOutcome::kAdded : AddOutcome::kFailed;
}

bool AddFavourite(FavouritesTable& table, std::string_view name) {
  return AddFavouriteOnce(table, name) != AddOutcome::kFailed;
}

const char* AddOutcomeMessage(AddOutcome outcome) {
  switch (outcome) {
    case AddOutcome::kAdded:
      return "增加成功";
    case AddOutcome::kAlreadyThere:
      return "该名字已在自选列表中";
    case AddOutcome::kFailed:
      break;
  }
  return "增加失败";
}

void DeleteSelectedFavourite(FavouritesTable& table, FavouritesListView& list, const DetailColumnsFn& details) {
  const int row = list.SelectedRow();
  if (row >= 0 && row < list.RowCount()) {
    const std::string name = list.RowName(row);
    if (const auto records = table.Records()) {
      // Older files may hold a name more than once; every copy goes, or it would come back.
      for (const FavouriteRecord& r : *records)
        if (r.name == name) table.Delete(r.key);
    }
  }
  LoadFavourites(table, list, details);
}

void DeleteAllFavourites(FavouritesTable& table, FavouritesListView& list, const DetailColumnsFn& details) {
  if (table.DeleteAll()) list.ClearRows();
  LoadFavourites(table, list, details);
}

std::optional<StyledLine> PickListLine(const ResultRow& row, SeenNameSet& seen) {
  std::string text = ResultRowText(row);
  if (!seen.Add(text)) return std::nullopt;
  return StyledLine{std::move(text), row.score == 100 ? kReportRed : kReportSky, 10, true};
}

}  // namespace nw
