#include "text/result.h"

#include <gtest/gtest.h>

#include <vector>

namespace nw {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Error{"odd"};
  return n / 2;
}

// A failure and an empty answer stay apart.
TEST(ResultTest, ValueEmptyValueAndErrorAreThreeThings) {
  Result<std::vector<int>> empty = std::vector<int>{};
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(empty.error(), "");

  Result<std::vector<int>> failed = Error{"no connection"};
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "no connection");
  EXPECT_EQ(failed.value_or({7}), std::vector<int>{7});

  EXPECT_EQ(*Half(8), 4);
  EXPECT_EQ(Half(3).error(), "odd");
}

TEST(ResultTest, VoidCarriesOnlyTheReason) {
  Result<void> done;
  EXPECT_TRUE(done);
  EXPECT_EQ(done.error(), "");
  Result<void> refused = Error{"locked"};
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "locked");
}

}  // namespace
}  // namespace nw
