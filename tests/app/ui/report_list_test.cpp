#include "app/ui/report_list.h"

#include <gtest/gtest.h>

#include <QHeaderView>

namespace nw::ui {
namespace {

TEST(ReportList, RowsArePaddedToTheColumnsAndSelectionIsReported) {
  ReportList list(QStringLiteral("list"), {{"a", 40}, {"b", 50}, {"c", 60}});
  EXPECT_TRUE(list.header()->isVisibleTo(&list));
  list.Rows()->AppendRows({{QStringLiteral("1"), QStringLiteral("x")}, {QStringLiteral("2")}});
  list.Rows()->AppendRow(
      {QStringLiteral("3"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("extra")});
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.Text(0, 1), QStringLiteral("x"));
  EXPECT_EQ(list.Text(1, 2), QString());
  EXPECT_EQ(list.Text(2, 2), QStringLiteral("z"));
  EXPECT_EQ(list.Text(9, 0), QString());  // outside the list: empty
  EXPECT_EQ(list.Rows()->columnCount(), 3);

  EXPECT_EQ(list.SelectedRow(), -1);
  list.setCurrentIndex(list.Rows()->index(2, 0));
  EXPECT_EQ(list.SelectedRow(), 2);
  list.Rows()->RemoveRow(0);
  EXPECT_EQ(list.Text(0, 0), QStringLiteral("2"));
  EXPECT_EQ(list.SelectedRow(), 1);  // the selection follows its row
  list.Rows()->Clear();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.SelectedRow(), -1);
}

TEST(ReportList, AnUntitledListHidesItsHeader) {
  ReportList list(QStringLiteral("list"), {{"", 200}});
  EXPECT_FALSE(list.header()->isVisibleTo(&list));
  EXPECT_EQ(list.ColumnWidths(), QList<int>{200});
}

}  // namespace
}  // namespace nw::ui
