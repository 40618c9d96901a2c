#include "app/settings/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_support.h"
#include "text/gbk.h"

using nw::test::gbk;

namespace nw::app {
namespace {

TEST(SettingsFile, LivesInTheDataFolderBesideTheProgram) {
  EXPECT_EQ(SettingsFile("/opt/nw").Path(), std::filesystem::path("/opt/nw/data/setsoft.ini"));
}

TEST(SettingsFile, SurnameRoundTripKeepsOtherSections) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "data");
  SettingsFile settings(dir.path());
  EXPECT_EQ(settings.ReadSurname(), "");  // first run: no file

  // A file with a section of someone else's, written before us.
  std::ofstream(settings.Path(), std::ios::binary) << gbk("[其他]\r\n键=值\r\n");
  settings.WriteSurname(gbk("欧阳"));
  settings.WriteBirth(BirthField::kMonth, "05");
  settings.WriteBirth(BirthField::kYear, "2012");
  settings.WriteSurname(gbk("李"));
  EXPECT_EQ(settings.ReadSurname(), gbk("李"));
  EXPECT_EQ(test::ReadFileBytes(settings.Path()),
            gbk("[其他]\r\n键=值\r\n[编辑框]\r\n编辑框_姓1=李\r\n[年月日]\r\n月=05\r\n年=2012\r\n"));

  // A fresh reader (the next run) sees the same.
  EXPECT_EQ(SettingsFile(dir.path()).ReadSurname(), gbk("李"));
}

TEST(SettingsFile, WritesTheDiskRefusesAreToldOnceKeptAndWrittenInOrderLater) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "data");
  SettingsFile settings(dir.path());
  std::vector<std::string> told;
  settings.OnWriteFailure([&](const Error& e) { told.push_back(GbkToUtf8(e.reason)); });
  settings.WriteSurname(gbk("王"));
  // The folder goes away (a drive taken out): every write fails, the first is told.
  std::filesystem::rename(dir.path() / "data", dir.path() / "away");
  settings.WriteSurname(gbk("欧"));
  settings.WriteSurname(gbk("欧阳"));
  settings.WriteBirth(BirthField::kYear, "2012");
  EXPECT_EQ(told, std::vector<std::string>{"文件或文件夹不存在"});
  EXPECT_EQ(settings.ReadSurname(), gbk("欧阳"));
  EXPECT_EQ(settings.ReadBirth(BirthField::kYear), "2012");
  EXPECT_FALSE(settings.WriteKept());

  std::filesystem::rename(dir.path() / "away", dir.path() / "data");
  settings.WriteBirth(BirthField::kMonth, "05");
  EXPECT_EQ(test::ReadFileBytes(settings.Path()),
            gbk("[编辑框]\r\n编辑框_姓1=欧阳\r\n[年月日]\r\n年=2012\r\n月=05\r\n"));
  EXPECT_TRUE(settings.WriteKept());
  // A new run of failures after a write that worked is told again; so is none when start-up told it.
  std::filesystem::rename(dir.path() / "data", dir.path() / "away");
  settings.WriteSurname(gbk("李"));
  EXPECT_EQ(told.size(), 2u);
  SettingsFile quiet(dir.path());
  quiet.OnWriteFailure([&](const Error& e) { told.push_back(GbkToUtf8(e.reason)); }, true);
  quiet.WriteSurname(gbk("李"));
  EXPECT_EQ(told.size(), 2u);
}

TEST(SettingsFile, ZiHourRuleDefaultsToTheDayMovingAt23) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "data");
  SettingsFile settings(dir.path());
  EXPECT_EQ(settings.ReadZiHourRule(), calendar::ZiHourRule::kDayMovesAt23);  // no file
  std::ofstream(settings.Path(), std::ios::binary) << gbk("[设置]\r\n子时=别的\r\n");
  EXPECT_EQ(settings.ReadZiHourRule(), calendar::ZiHourRule::kDayMovesAt23);  // unknown value
  settings.WriteZiHourRule(calendar::ZiHourRule::kDayMovesAtMidnight);
  EXPECT_EQ(test::ReadFileBytes(settings.Path()), gbk("[设置]\r\n子时=晚子时\r\n"));
  EXPECT_EQ(SettingsFile(dir.path()).ReadZiHourRule(), calendar::ZiHourRule::kDayMovesAtMidnight);
  settings.WriteZiHourRule(calendar::ZiHourRule::kDayMovesAt23);
  EXPECT_EQ(SettingsFile(dir.path()).ReadZiHourRule(), calendar::ZiHourRule::kDayMovesAt23);
}

TEST(SettingsFile, ShowAllCharactersIsOffUnlessKeptOn) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "data");
  SettingsFile settings(dir.path());
  EXPECT_FALSE(settings.ReadShowAllCharacters());  // no file
  std::ofstream(settings.Path(), std::ios::binary) << gbk("[设置]\r\n显示全部用字=是\r\n");
  EXPECT_FALSE(settings.ReadShowAllCharacters());  // unknown value
  settings.WriteShowAllCharacters(true);
  EXPECT_EQ(test::ReadFileBytes(settings.Path()), gbk("[设置]\r\n显示全部用字=1\r\n"));
  EXPECT_TRUE(SettingsFile(dir.path()).ReadShowAllCharacters());
  settings.WriteShowAllCharacters(false);
  EXPECT_FALSE(SettingsFile(dir.path()).ReadShowAllCharacters());
}

TEST(SettingsFile, AFailedWriteLeavesNoFileAndIsKeptForThisRunOnly) {
  test::TempDir dir;  // no data folder
  SettingsFile settings(dir.path());
  settings.WriteSurname(gbk("王"));
  EXPECT_EQ(settings.ReadSurname(), gbk("王"));
  EXPECT_FALSE(std::filesystem::exists(settings.Path()));
  EXPECT_EQ(SettingsFile(dir.path()).ReadSurname(), "");
}

TEST(SettingsFile, BirthTextsHaveTwoDigitsBelowTen) {
  struct Case {
    DateTime now;
    BirthTexts want;
  } cases[] = {
      {{2013, 5, 7, 9, 3, 41}, {"2013", "05", "07", "09", "03"}},
      {{2012, 12, 31, 23, 59, 0}, {"2012", "12", "31", "23", "59"}},
      {{2013, 10, 10, 0, 0, 0}, {"2013", "10", "10", "00", "00"}},
  };
  for (const Case& c : cases) {
    BirthTexts got = BirthTextsFor(c.now);
    EXPECT_EQ(got.year, c.want.year);
    EXPECT_EQ(got.month, c.want.month);
    EXPECT_EQ(got.day, c.want.day);
    EXPECT_EQ(got.hour, c.want.hour);
    EXPECT_EQ(got.minute, c.want.minute);
  }
}

}  // namespace
}  // namespace nw::app
