#include "platform/files/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "tests/support/test_support.h"

namespace nw {
namespace {

// Names in a folder, for "nothing left behind" checks.
std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFile, WritesNewFileAndReplacesOldOneWhole) {
  test::TempDir dir;
  const auto file = dir.path() / "list.txt";
  const std::string first = test::gbk("王浩\n李明\n") + std::string("\0\xff", 2);
  ASSERT_EQ(ReplaceFile(file, first), std::nullopt);
  EXPECT_EQ(test::ReadFileBytes(file), first);

  ::chmod(file.c_str(), 0640);
  ASSERT_EQ(ReplaceFile(file, "x"), std::nullopt);
  EXPECT_EQ(test::ReadFileBytes(file), "x");
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its mode";

  ASSERT_EQ(ReplaceFile(file, ""), std::nullopt);
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"list.txt"});
}

TEST(ReplaceFile, ReadOnlyFolderFailsWithPathAndReasonAndLeavesNothing) {
  test::TempDir dir;
  {
    test::ReadOnlyDir locked(dir.path() / "locked");
    if (!locked.Usable()) GTEST_SKIP() << "cannot make a folder read-only here";
    const auto file = locked.path() / "list.txt";
    auto failure = ReplaceFile(file, "abc");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, file);
    EXPECT_EQ(failure->error, EACCES);
    EXPECT_NE(failure->detail.find("Permission denied"), std::string::npos) << failure->detail;
    EXPECT_TRUE(Listing(locked.path()).empty());
  }
}

TEST(ReplaceFile, MissingFolderAndFolderTargetFailWithNothingLeft) {
  test::TempDir dir;
  auto missing = ReplaceFile(dir.path() / "no" / "list.txt", "abc");
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->error, ENOENT);
  std::filesystem::create_directory(dir.path() / "sub");
  auto onFolder = ReplaceFile(dir.path() / "sub", "abc");
  ASSERT_TRUE(onFolder.has_value());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "sub"));
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"sub"});
}

TEST(ReplaceFile, WriterFailureLeavesTheOldFile) {
  test::TempDir dir;
  const auto file = dir.path() / "book.xlsx";
  ASSERT_EQ(ReplaceFile(file, "old"), std::nullopt);
  std::filesystem::path seen;
  auto failure = ReplaceFileWith(file, [&](const std::filesystem::path& temp) -> std::optional<WriteFailure> {
    seen = temp;
    ReplaceFile(temp, "half");  // what a writer leaves when it fails midway
    return WriteFailure{temp, 0, "too long"};
  });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->path, file) << "the user's path, not the temporary one";
  EXPECT_EQ(failure->detail, "too long");
  EXPECT_EQ(seen.parent_path(), dir.path());
  EXPECT_EQ(test::ReadFileBytes(file), "old");
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"book.xlsx"});
}

}  // namespace
}  // namespace nw
