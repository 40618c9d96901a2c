#include "text/licences.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/support/test_support.h"
#include "text/gbk.h"

namespace nw {
namespace {

using test::gbk;

TEST(LicenceNotices, ReadsTheNoticeOfEachFileParagraphOnly) {
  const char* text =
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
      "X-Notice: a paragraph without a licence gives no line\n"
      "\n"
      "Files: *\r\n"
      "Copyright: 2026 us\r\n"
      "License: GPL-3.0-or-later\r\n"
      "X-Notice:   本程序  \r\n"
      "\n\n"
      "Files: data/a.inc\n"
      " data/b.inc\n"
      "License: MIT and CC-BY-SA-4.0\n"
      " continuation text that is not the licence name\n"
      "Comment: X-Notice: inside a comment is not a field\n"
      "X-Notice: 字库：Unihan\n"
      "\n"
      "Files: tests/*\n"
      "License: MIT\n"
      "\n"
      "License: MIT\n"
      " Permission is hereby granted\n";
  auto notices = ParseLicenceNotices(text);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].what, gbk("本程序"));
  EXPECT_EQ(notices[0].licence, "GPL-3.0-or-later");
  EXPECT_EQ(notices[1].what, gbk("字库：Unihan"));
  EXPECT_EQ(notices[1].licence, "MIT and CC-BY-SA-4.0");
}

// The compiled-in file is packaging/copyright as committed, and it is complete in itself: every
// licence a file paragraph names has its own licence paragraph with the text.
TEST(LicenceNotices, TheBundledCopyrightFileNamesEveryLicenceItUses) {
  EXPECT_EQ(std::string(CopyrightFileText()), test::ReadFileBytes(test::SourceDir() / "packaging/copyright"));
  const auto& notices = BundledLicenceNotices();
  ASSERT_GE(notices.size(), 5u);
  EXPECT_EQ(notices.front().licence, "GPL-3.0-or-later");  // our own code comes first
  std::string all;
  for (const auto& n : notices) all += n.licence + " ";
  for (const char* used : {"Unicode-DFS-2016", "Apache-2.0", "MIT", "CC-BY-SA-4.0"})
    EXPECT_NE(all.find(used), std::string::npos) << used;

  std::string file(CopyrightFileText());
  std::set<std::string> defined;
  const std::regex paragraph("\n\nLicense: ([^\n]+)\n ");
  for (auto it = std::sregex_iterator(file.begin(), file.end(), paragraph); it != std::sregex_iterator(); ++it)
    defined.insert((*it)[1]);
  std::regex word("[A-Za-z0-9.+-]+");
  for (const auto& n : notices) {
    for (auto it = std::sregex_iterator(n.licence.begin(), n.licence.end(), word); it != std::sregex_iterator();
         ++it) {
      std::string name = it->str();
      if (name == "and" || name == "or") continue;
      EXPECT_TRUE(defined.count(name)) << name << " has no licence paragraph";
    }
  }
  EXPECT_EQ(LicenceNoticeText().find(gbk("（GPL-3.0-or-later）")), notices.front().what.size());
}

}  // namespace
}  // namespace nw
