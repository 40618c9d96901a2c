#pragma once
// The favourites table (mz) as the list 超级列表框3 shows it, and the pick list's lines.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/score_report.h"
#include "generation/result_row.h"
#include "text/result.h"

namespace nw {

struct FavouriteRecord {
  std::string key;   // the record's own key, so a row always deletes its own record
  std::string name;  // GBK
};

// Table mz. Every call opens the table afresh, as the list commands do. A failure carries why
// (GBK: a full disk, a read-only, damaged or busy file); the table is then as it was before the call.
class FavouritesTable {
 public:
  virtual ~FavouritesTable() = default;
  // The records in the table's order.
  virtual Result<std::vector<FavouriteRecord>> Records() = 0;
  // Ok when the name was written and stored.
  virtual Result<void> Add(std::string_view name) = 0;
  virtual Result<void> Delete(std::string_view key) = 0;
  virtual Result<void> DeleteAll() = 0;
};

// The eight columns of a favourites row: index, name, then the name's details.
using FavouriteColumns = std::array<std::string, 8>;
using DetailColumnsFn = std::function<FavouriteColumns(std::string_view serial, std::string_view name)>;

// The list control 超级列表框3.
class FavouritesListView {
 public:
  virtual ~FavouritesListView() = default;
  virtual int RowCount() const = 0;
  virtual void AppendRow(const FavouriteColumns& columns, std::string_view key) = 0;
  virtual void RemoveRow(int row) = 0;
  virtual void ClearRows() = 0;
  virtual int SelectedRow() const = 0;  // -1 when none
  virtual std::string RowKey(int row) const = 0;
  virtual std::string RowName(int row) const = 0;
};

// Shows the table as it is: one row per name (the first record of each), empty names left out,
// numbered from 1. The list is rebuilt only when its names differ from the table's, so a
// selection survives a load that changes nothing. What generation has listed plays no part.
void LoadFavourites(FavouritesTable& table, FavouritesListView& list, const DetailColumnsFn& details);

enum class AddOutcome { kAdded, kAlreadyThere };
// Stores the name unless the table holds it already; the table's failure when it could not.
Result<AddOutcome> AddFavouriteOnce(FavouritesTable& table, std::string_view name);
// The failure of a call that had no table to ask.
Error NoFavouritesTable();
// The message for an outcome (UTF-8): "增加成功", "该名字已在自选列表中", or "增加失败" with the
// reason and that the name was not kept.
std::string AddOutcomeMessage(const Result<AddOutcome>& outcome);
// 删除此名: deletes every record of the selected row's name, so the name stays deleted, then
// loads again. Without a selected row nothing is deleted (and nothing fails).
Result<void> DeleteSelectedFavourite(FavouritesTable& table, FavouritesListView& list,
                                     const DetailColumnsFn& details);
// 删除全部: deletes every record, empties the list when that worked, then loads again.
Result<void> DeleteAllFavourites(FavouritesTable& table, FavouritesListView& list, const DetailColumnsFn& details);
// The message for a delete that failed (UTF-8): "删除失败" with the reason.
std::string DeleteFailureMessage(const Error& error);

// 加入列表 on the result list: the line for a picked row, or nullopt when the row was seen
// before. Red for a score of 100, otherwise RGB 0,136,255; size 10, on a new line.
std::optional<StyledLine> PickListLine(const ResultRow& row, SeenNameSet& seen);

}  // namespace nw
