#include "app/naming/database_favourites.h"

#include "tests/app/naming/database_fixture.h"

namespace nw::app {
namespace {

using test::gbk;
using Names = std::vector<std::string>;

class DatabaseFavouritesTest : public test::DatabaseCopy {
 protected:
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    auto records = table.Records();
    EXPECT_TRUE(records) << GbkToUtf8(records.error());
    if (records)
      for (const auto& r : *records) out.push_back(GbkToUtf8(r.name));
    return out;
  }
  DatabaseFavourites table{connection};
};

TEST_F(DatabaseFavouritesTest, AddListAndDeleteByKeyReachTheFile) {
  EXPECT_EQ(Listed(), Names{});
  for (const char* n : {"王浩宇", "", "李小龙", "王浩宇"}) EXPECT_TRUE(table.Add(gbk(n))) << n;
  EXPECT_EQ(NamesOnDisk(), (Names{"王浩宇", "", "李小龙", "王浩宇"}));
  auto records = table.Records();
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 4u);
  // Keys are the records' own and stay with them.
  EXPECT_TRUE(table.Delete((*records)[2].key));
  EXPECT_EQ(NamesOnDisk(), (Names{"王浩宇", "", "王浩宇"}));
  EXPECT_FALSE(table.Delete((*records)[2].key));  // gone already
  EXPECT_FALSE(table.Delete(""));
  EXPECT_TRUE(table.Delete((*records)[0].key));
  EXPECT_EQ(Listed(), (Names{"", "王浩宇"}));

  EXPECT_TRUE(table.DeleteAll());
  EXPECT_EQ(NamesOnDisk(), Names{});
  EXPECT_TRUE(table.Add(gbk("赵云")));
  EXPECT_EQ(NamesOnDisk(), Names{"赵云"});
}

TEST_F(DatabaseFavouritesTest, EverythingFailsWithoutAnOpenDatabase) {
  EXPECT_TRUE(table.Add(gbk("王浩宇")));
  connection.Close();
  EXPECT_FALSE(table.Records());
  const auto added = table.Add(gbk("李小龙"));
  ASSERT_FALSE(added);
  EXPECT_EQ(GbkToUtf8(added.error()), "数据库没有打开");
  EXPECT_FALSE(table.Delete("1"));
  EXPECT_FALSE(table.DeleteAll());
  EXPECT_EQ(NamesOnDisk(), Names{"王浩宇"});
}

}  // namespace
}  // namespace nw::app
