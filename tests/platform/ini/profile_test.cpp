#include "platform/ini/profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_support.h"

using nw::test::gbk;

namespace nw::ini {
namespace {

void Put(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

class ProfileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::filesystem::path file = dir.path() / "setsoft.ini";
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheFallback) {
  EXPECT_EQ(ReadProfileString(file, "a", "b"), "");
  EXPECT_EQ(ReadProfileString(file, "a", "b", "dflt"), "dflt");
  Put(file, "[a]\r\nb=1\r\n");
  EXPECT_EQ(ReadProfileString(file, "a", "c", "dflt"), "dflt");
  EXPECT_EQ(ReadProfileString(file, "x", "b", "dflt"), "dflt");
  EXPECT_EQ(ReadProfileString(file, "a", "b", "dflt"), "1");
}

TEST_F(ProfileTest, ReadsValuesTheWayTheProfileFunctionsDo) {
  Put(file,
      "top=ignored\r\n"
      "; a comment\r\n"
      "[ Names ]\r\n"
      "  Key One  =  spaced value  \r\n"
      "quoted=\"  kept inside  \"\r\n"
      "single='x'\r\n"
      "half=\"open\r\n"
      "empty=\r\n"
      "dup=first\r\n"
      "dup=second\r\n"
      "[other]\r\n"
      "key one=other section\r\n" +
          gbk("[编辑框]\r\n编辑框_姓1=欧阳\r\n"));
  struct Case {
    std::string section, key, want;
  } cases[] = {
      {"Names", "Key One", "spaced value"},    // blanks around names and values go
      {"NAMES", "key one", "spaced value"},    // ASCII letter case is ignored
      {"Names", "quoted", "  kept inside  "},  // one pair of quotes is stripped
      {"Names", "single", "x"},
      {"Names", "half", "\"open"},  // unmatched quotes stay
      {"Names", "empty", ""},
      {"Names", "dup", "first"},  // the first of two keys wins
      {"Names", "top", "dflt"},   // keys above every section belong to none
      {"other", "key one", "other section"},
      {gbk("编辑框"), gbk("编辑框_姓1"), gbk("欧阳")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadProfileString(file, c.section, c.key, "dflt"), c.want) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, TrailBytesAreNotFoldedLikeLetters) {
  // 0x81 0x61 and 0x81 0x41 are two different characters whose trail bytes look like "a" and "A".
  Put(file, "[\x81\x61]\r\nk=lower\r\n[\x81\x41]\r\nk=upper\r\n");
  EXPECT_EQ(ReadProfileString(file, "\x81\x41", "k"), "upper");
  EXPECT_EQ(ReadProfileString(file, "\x81\x61", "k"), "lower");
}

TEST_F(ProfileTest, LongValuesAreCutToTheBufferOnACharacterBoundary) {
  const std::string value = "a" + gbk("王王王");  // 7 bytes
  Put(file, "[s]\r\nk=" + value + "\r\n");
  EXPECT_EQ(ReadProfileString(file, "s", "k", "", 5), "a" + gbk("王"));  // room for 4: not half of the next
  EXPECT_EQ(ReadProfileString(file, "s", "k", "", 6), "a" + gbk("王王"));
  EXPECT_EQ(ReadProfileString(file, "s", "k", "", 3), "a");
  EXPECT_EQ(ReadProfileString(file, "s", "k", "", 8), value);
  EXPECT_EQ(ReadProfileString(file, "s", "k"), value);
}

TEST_F(ProfileTest, FirstWriteCreatesTheFileWithItsSection) {
  ASSERT_TRUE(WriteProfileString(file, gbk("编辑框"), gbk("编辑框_姓1"), gbk("李")));
  EXPECT_EQ(test::ReadFileBytes(file), gbk("[编辑框]\r\n编辑框_姓1=李\r\n"));
}

TEST_F(ProfileTest, WritesChangeOnlyTheirOwnLine) {
  const std::string before =
      "; kept\r\n"
      "[a]\r\n"
      "x=1\r\n"
      "Y = 2\r\n"
      "\r\n"
      "[b]\r\n"
      "z=3\r\n";
  Put(file, before);
  ASSERT_TRUE(WriteProfileString(file, "A", "y", "20"));       // replaces the line, whatever its case
  ASSERT_TRUE(WriteProfileString(file, "a", "w", "new"));      // added at the end of [a], before the blank
  ASSERT_TRUE(WriteProfileString(file, "c", "k", gbk("值")));  // a new section goes at the end
  EXPECT_EQ(test::ReadFileBytes(file),
            "; kept\r\n[a]\r\nx=1\r\ny=20\r\nw=new\r\n\r\n[b]\r\nz=3\r\n[c]\r\nk=" + gbk("值") + "\r\n");
}

TEST_F(ProfileTest, KeepsTheFilesOwnLineBreaks) {
  Put(file, "[a]\nx=1");  // LF only, no final line break
  ASSERT_TRUE(WriteProfileString(file, "a", "y", "2"));
  EXPECT_EQ(test::ReadFileBytes(file), "[a]\nx=1\ny=2\n");
}

TEST_F(ProfileTest, AWriteIntoAMissingFolderFailsAndCreatesNothing) {
  const std::filesystem::path nowhere = dir.path() / "no-such-folder" / "setsoft.ini";
  EXPECT_FALSE(WriteProfileString(nowhere, "a", "b", "c"));
  EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

TEST_F(ProfileTest, DeletesKeysAndSections) {
  Put(file, "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
  ASSERT_TRUE(DeleteProfileKey(file, "a", "x"));
  ASSERT_TRUE(DeleteProfileKey(file, "a", "nothing"));
  EXPECT_EQ(test::ReadFileBytes(file), "[a]\r\ny=2\r\n[b]\r\nz=3\r\n");
  ASSERT_TRUE(DeleteProfileSection(file, "A"));
  EXPECT_EQ(test::ReadFileBytes(file), "[b]\r\nz=3\r\n");
  EXPECT_TRUE(DeleteProfileKey(dir.path() / "absent.ini", "a", "b"));
}

}  // namespace
}  // namespace nw::ini
