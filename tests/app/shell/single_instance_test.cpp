#include "app/shell/single_instance.h"

#include <gtest/gtest.h>

namespace nw::app {
namespace {

TEST(SingleInstance, CountsTheOwnNameAndItsUpperCaseExtensionOnly) {
  struct Case {
    std::vector<std::string> running;
    int count;
  } cases[] = {
      {{"abc.exe"}, 1},             // only ourselves
      {{"abc.exe", "abc.exe"}, 2},  // a second copy under the same name
      {{"abc.exe", "abc.EXE"}, 2},  // the upper-case extension counts
      {{"abc.exe", "ABC.EXE"}, 1},  // but no other case variant
      {{"abc.exe", "Abc.exe"}, 1},
      {{"abc.exe", "abc.Exe", "abc.eXE"}, 1},
      {{"abc.exe", "xabc.exe", "abc.exe.bak", "abc"}, 1},
      {{"bash", "abc.exe", "abc.EXE", "abc.exe"}, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountInstances(c.running, "abc.exe"), c.count) << ::testing::PrintToString(c.running);
    EXPECT_EQ(AnotherInstanceRuns(c.running, "abc.exe"), c.count >= 2);
  }
}

TEST(SingleInstance, UpperCasesTheLastThreeBytes) {
  EXPECT_EQ(UpperCaseTail("abc.exe"), "abc.EXE");
  EXPECT_EQ(UpperCaseTail("nameworkbench"), "nameworkbeNCH");
  EXPECT_EQ(UpperCaseTail("ab"), "AB");
  EXPECT_EQ(UpperCaseTail("x.e1"), "x.E1");
}

}  // namespace
}  // namespace nw::app
