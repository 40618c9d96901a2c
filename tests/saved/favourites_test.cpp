#include "saved/favourites.h"

#include <gtest/gtest.h>

#include "tests/saved/memory_favourites.h"
#include "tests/support/test_support.h"

namespace nw {
namespace {

using test::gbk;
using test::MemoryTable;
using test::utf8;

class MemoryList : public FavouritesListView {
 public:
  struct Row {
    FavouriteColumns columns;
    std::string key;
  };
  std::vector<Row> rows;
  int selected = -1;
  int clears = 0;

  int RowCount() const override { return static_cast<int>(rows.size()); }
  void AppendRow(const FavouriteColumns& c, std::string_view key) override {
    rows.push_back({c, std::string(key)});
  }
  void RemoveRow(int row) override { rows.erase(rows.begin() + row); }
  void ClearRows() override {
    rows.clear();
    ++clears;
  }
  int SelectedRow() const override { return selected; }
  std::string RowKey(int row) const override { return rows.at(static_cast<std::size_t>(row)).key; }
  std::string RowName(int row) const override { return rows.at(static_cast<std::size_t>(row)).columns[1]; }

  std::vector<std::string> Column(int c) const {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(utf8(r.columns[static_cast<std::size_t>(c)]));
    return out;
  }
};

FavouriteColumns Details(std::string_view serial, std::string_view name) {
  FavouriteColumns c;
  c[0] = "serial " + std::string(serial);
  c[7] = "score of " + std::string(name);
  return c;
}

using Names = std::vector<std::string>;

struct Fixture {
  MemoryTable table;
  MemoryList list;
  void Load() { LoadFavourites(table, list, Details); }
};

TEST(FavouritesTest, LoadShowsEachNameOnceNumberedFromOne) {
  Fixture f;
  for (const char* n : {"王浩宇", "", "李小龙", "王浩宇", "张三丰"}) EXPECT_TRUE(f.table.Add(gbk(n)));
  f.Load();
  EXPECT_EQ(f.list.Column(1), (Names{"王浩宇", "李小龙", "张三丰"}));
  EXPECT_EQ(f.list.Column(0), (Names{"1", "2", "3"}));  // the row's own number, not the detail serial
  EXPECT_EQ(f.list.Column(7), (Names{"score of 王浩宇", "score of 李小龙", "score of 张三丰"}));

  f.list.selected = 2;
  f.Load();  // nothing new: the list (and so its selection) is left alone
  EXPECT_EQ(f.list.clears, 1);
  EXPECT_TRUE(f.table.Add(gbk("赵云")));
  f.Load();
  EXPECT_EQ(f.list.Column(1), (Names{"王浩宇", "李小龙", "张三丰", "赵云"}));
  EXPECT_EQ(f.list.Column(0), (Names{"1", "2", "3", "4"}));
}

TEST(FavouritesTest, AddingANameTwiceKeepsOneRecordAndAFailureSaysWhy) {
  MemoryTable table;
  const auto first = AddFavouriteOnce(table, gbk("王亮明"));
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, AddOutcome::kAdded);
  EXPECT_EQ(AddOutcomeMessage(first), "增加成功");
  const auto again = AddFavouriteOnce(table, gbk("王亮明"));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, AddOutcome::kAlreadyThere);
  EXPECT_EQ(AddOutcomeMessage(again), "该名字已在自选列表中");
  EXPECT_EQ(table.Names(), (Names{"王亮明"}));
  table.open = false;
  table.closedReason = gbk("磁盘已满");
  const auto failed = AddFavouriteOnce(table, gbk("李小龙"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(AddOutcomeMessage(failed), "增加失败：磁盘已满。这个名字没有收藏");
}

TEST(FavouritesTest, DeleteRemovesEveryRecordOfTheChosenName) {
  Fixture f;
  for (const char* n : {"", "王浩宇", "李小龙", "王浩宇", "赵云"}) EXPECT_TRUE(f.table.Add(gbk(n)));
  f.Load();
  ASSERT_EQ(f.list.Column(1), (Names{"王浩宇", "李小龙", "赵云"}));
  f.list.selected = 0;  // a file from before names were kept once holds 王浩宇 twice
  EXPECT_TRUE(DeleteSelectedFavourite(f.table, f.list, Details));
  EXPECT_EQ(f.table.Names(), (Names{"", "李小龙", "赵云"}));
  EXPECT_EQ(f.list.Column(1), (Names{"李小龙", "赵云"}));
  EXPECT_EQ(f.list.Column(0), (Names{"1", "2"}));

  f.list.selected = 1;
  EXPECT_TRUE(DeleteSelectedFavourite(f.table, f.list, Details));
  EXPECT_EQ(f.table.Names(), (Names{"", "李小龙"}));
  EXPECT_EQ(f.list.Column(1), (Names{"李小龙"}));
}

TEST(FavouritesTest, DeleteWithoutSelectionOrDatabaseChangesNothing) {
  Fixture f;
  EXPECT_TRUE(f.table.Add(gbk("王浩宇")));
  f.Load();
  EXPECT_TRUE(DeleteSelectedFavourite(f.table, f.list, Details));  // nothing selected, nothing failed
  EXPECT_EQ(f.table.records.size(), 1u);
  EXPECT_EQ(f.list.RowCount(), 1);

  f.table.open = false;
  f.list.selected = 0;
  const auto one = DeleteSelectedFavourite(f.table, f.list, Details);
  ASSERT_FALSE(one);
  EXPECT_EQ(DeleteFailureMessage(one.failure()), "删除失败：文件只能读取");
  EXPECT_FALSE(DeleteAllFavourites(f.table, f.list, Details));
  EXPECT_EQ(f.list.RowCount(), 1);
  EXPECT_FALSE(AddFavouriteOnce(f.table, gbk("李小龙")));
  f.table.open = true;
  EXPECT_EQ(f.table.records.size(), 1u);
}

TEST(FavouritesTest, DeleteAllEmptiesAndNamesSavedAgainAreShown) {
  Fixture f;
  for (const char* n : {"王浩宇", "李小龙"}) EXPECT_TRUE(f.table.Add(gbk(n)));
  f.Load();
  EXPECT_TRUE(DeleteAllFavourites(f.table, f.list, Details));
  EXPECT_TRUE(f.table.records.empty());
  EXPECT_EQ(f.list.RowCount(), 0);
  EXPECT_TRUE(AddFavouriteOnce(f.table, gbk("王浩宇")));
  f.Load();
  EXPECT_EQ(f.list.Column(1), (Names{"王浩宇"}));
  EXPECT_EQ(f.list.Column(0), (Names{"1"}));
}

TEST(PickListTest, ColourByScoreAndEachRowOnce) {
  SeenNameSet seen;
  struct Case {
    const char* name;
    int score;
    const char* row;
    std::uint32_t rgb;
  };
  for (const Case& c :
       {Case{"王浩", 100, "王浩【100分】", 0xFF0000}, Case{"王浩宇", 100, "王浩宇【100分】", 0xFF0000},
        Case{"王浩宇", 92, "王浩宇【 92分】", 0x0088FF}, Case{"王浩", 99, "王浩【 99分】", 0x0088FF}}) {
    auto line = PickListLine({gbk(c.name), c.score}, seen);
    ASSERT_TRUE(line) << c.row;
    EXPECT_EQ(line->text, gbk(c.row));
    EXPECT_EQ(line->rgb, c.rgb) << c.row;
    EXPECT_EQ(line->size, 10);
    EXPECT_TRUE(line->newLineFirst);
  }
  EXPECT_FALSE(PickListLine({gbk("王浩宇"), 92}, seen));
  // The seen set holds the row's text, so the same name with another score is new.
  EXPECT_TRUE(PickListLine({gbk("王浩宇"), 91}, seen));
}

}  // namespace
}  // namespace nw
