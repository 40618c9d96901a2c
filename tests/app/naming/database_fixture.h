#pragma once
// A copy of the built database in a scratch folder, opened on its own connection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/db/record_set.h"
#include "tests/support/test_support.h"
#include "text/gbk.h"

namespace nw::test {

class DatabaseCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* built = std::getenv("NW_DATABASE_FILE");
    ASSERT_NE(built, nullptr);
    file = dir.path() / "data.dll";
    std::filesystem::copy_file(built, file);
    ASSERT_TRUE(connection.Open(file, ""));
  }

  // The names in mz as a fresh connection reads them from the file, in key order (UTF-8).
  std::vector<std::string> NamesOnDisk() {
    db::Connection fresh;
    EXPECT_TRUE(fresh.Open(file, ""));
    std::vector<std::vector<std::string>> rows;
    EXPECT_TRUE(fresh.Query("select name from mz order by id", rows));
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(GbkToUtf8(r.at(0)));
    return out;
  }

  TempDir dir;
  std::filesystem::path file;
  db::Connection connection;
};

}  // namespace nw::test
