#include "saved/favourites.h"

#include "text/text.h"

namespace nw {

void LoadFavourites(FavouritesTable& table, FavouritesListView& list, SeenNameSet& seen,
                    const DetailColumnsFn& details) {
  const auto records = table.Records();
  if (!records) return;
  for (const FavouriteRecord& r : *records) {
    if (!seen.Add(r.name) || r.name.empty()) continue;
    const std::string index = NumberText(list.RowCount());
    FavouriteColumns columns;
    if (details) columns = details(index, r.name);
    columns[0] = index;
    columns[1] = r.name;
    list.AppendRow(columns, r.key);
  }
}

bool AddFavourite(FavouritesTable& table, std::string_view name) { return table.Add(name); }

void DeleteSelectedFavourite(FavouritesTable& table, FavouritesListView& list, SeenNameSet& seen,
                             const DetailColumnsFn& details) {
  const int row = list.SelectedRow();
  if (row >= 0 && row < list.RowCount() && table.Delete(list.RowKey(row))) list.RemoveRow(row);
  LoadFavourites(table, list, seen, details);
}

void DeleteAllFavourites(FavouritesTable& table, FavouritesListView& list, SeenNameSet& seen,
                         const DetailColumnsFn& details) {
  if (table.DeleteAll()) list.ClearRows();
  LoadFavourites(table, list, seen, details);
}

std::optional<StyledLine> PickListLine(const ResultRow& row, SeenNameSet& seen) {
  std::string text = ResultRowText(row);
  if (!seen.Add(text)) return std::nullopt;
  return StyledLine{std::move(text), row.score == 100 ? kReportRed : kReportSky, 10, true};
}

}  // namespace nw
