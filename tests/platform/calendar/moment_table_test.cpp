// The generated moment table against the astronomy it was made from: every entry, and the span
// the calendar relies on.
#include "platform/calendar/moment_table.h"

#include <gtest/gtest.h>

#include "text/datetime.h"

namespace nw::chinese {
namespace {

TEST(MomentTable, EveryNewMoonEqualsTheAstronomy) {
  int mismatches = 0;
  for (int k = TableFirstLunation(); k <= TableLastLunation(); ++k) {
    const auto tabled = TabledNewMoon(k);
    ASSERT_TRUE(tabled) << k;
    if (*tabled != ComputedNewMoon(k) && ++mismatches <= 5)
      ADD_FAILURE() << "lunation " << k << ": table " << *tabled << ", astronomy " << ComputedNewMoon(k);
  }
  EXPECT_EQ(mismatches, 0);
  // Whole span: the new moons before 1880-01-01 and after 2079-12-31 are in it.
  EXPECT_LT(*TabledNewMoon(TableFirstLunation()), DaysFromCivil(1880, 1, 1) * 86400);
  EXPECT_GE(*TabledNewMoon(TableLastLunation()), DaysFromCivil(2080, 1, 1) * 86400);
  EXPECT_FALSE(TabledNewMoon(TableFirstLunation() - 1));
  EXPECT_FALSE(TabledNewMoon(TableLastLunation() + 1));
}

TEST(MomentTable, EveryTermEqualsTheAstronomy) {
  int mismatches = 0;
  for (int year = kTableFirstYear; year <= kTableLastYear; ++year) {
    for (int term = 1; term <= 24; ++term) {
      const auto tabled = TabledTerm(year, term);
      ASSERT_TRUE(tabled) << year << " " << term;
      if (*tabled != ComputedTerm(year, term) && ++mismatches <= 5)
        ADD_FAILURE() << year << " term " << term << ": table " << *tabled << ", astronomy "
                      << ComputedTerm(year, term);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_FALSE(TabledTerm(kTableFirstYear - 1, 1));
  EXPECT_FALSE(TabledTerm(kTableLastYear + 1, 1));
  EXPECT_FALSE(TabledTerm(2000, 0));
  EXPECT_FALSE(TabledTerm(2000, 25));
}

}  // namespace
}  // namespace nw::chinese
