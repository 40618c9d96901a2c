// The start-up sequence with the service up and down, the database failing, and a second copy.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <array>
#include <fstream>

#include "nw_version.h"
#include "tests/app/ui/workbench_fixture.h"

namespace nw::ui::testing {
namespace {

using test::gbk;

using Startup = WorkbenchTest;

TEST_F(Startup, EndsVisibleOnTheIntroPageWithTheDatabaseOpenWhetherOrNotTheServiceAnswers) {
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "service up" : "service down");
    Harness t;
    t.serviceUp = up;
    std::ofstream(t.dir.path() / "data" / "setsoft.ini", std::ios::binary)
        << gbk("[编辑框]\r\n编辑框_姓1=欧阳\r\n");

    const StartupOutcome outcome = t.Start();

    EXPECT_TRUE(outcome.run);
    EXPECT_TRUE(t.Window().isVisible());
    EXPECT_EQ(t.Window().Pages()->currentIndex(), kPageIntro);
    EXPECT_EQ(t.keyStored, 1);
    EXPECT_EQ(t.probes, 1);
    EXPECT_EQ(t.updateChecks, up ? 1 : 0);
    ASSERT_EQ(t.openedDatabases.size(), 1u);
    EXPECT_EQ(t.openedDatabases[0], t.dir.path() / "data" / "data.dll");
    if (up) {
      EXPECT_TRUE(t.boxes.empty());
    } else {
      ASSERT_EQ(t.boxes.size(), 1u);  // the network message, once
      EXPECT_EQ(t.boxes[0].text, "网络连接失败，请检查网络是否链接");
      EXPECT_EQ(t.boxes[0].title, "");  // shown with the default title
      EXPECT_EQ(t.boxes[0].icon, app::BoxIcon::kNone);
      EXPECT_EQ(t.boxes[0].buttons, app::BoxButtons::kOk);
    }
    // The surname of the last run is back, in the box and in CurrentSurname.
    EXPECT_EQ(t.state.CurrentSurname(), gbk("欧阳"));
    EXPECT_EQ(t.Find<QLineEdit>("编辑框_姓1")->text(), U("欧阳"));
  }
}

TEST_F(Startup, WithoutKeptBirthEntriesTheBirthBoxesShowThePresentMoment) {
  std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary)
      << gbk("[编辑框]\r\n编辑框_姓1=王\r\n");
  Start();
  // The fake clock, not the layout defaults.
  struct Box {
    const char* name;
    const char* text;
  } boxes[] = {{"组合框年1", "2013"},
               {"组合框月1", "05"},
               {"组合框日1", "07"},
               {"组合框时1", "09"},
               {"组合框分1", "03"}};
  for (const Box& b : boxes) EXPECT_EQ(Find<QComboBox>(b.name)->currentText(), U(b.text)) << b.name;
}

TEST_F(Startup, TheBirthEntriesOfTheLastRunComeBack) {
  struct Case {
    const char* kept;
    std::array<const char*, 5> shown;
  } cases[] = {
      {"[年月日]\r\n年=2010\r\n月=11\r\n日=03\r\n时=22\r\n分=45\r\n", {"2010", "11", "03", "22", "45"}},
      // Incomplete or impossible entries are not restored: the present moment stands in.
      {"[年月日]\r\n年=2010\r\n月=11\r\n", {"2013", "05", "07", "09", "03"}},
      {"[年月日]\r\n年=2023\r\n月=02\r\n日=29\r\n时=22\r\n分=45\r\n", {"2013", "05", "07", "09", "03"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    Harness t;
    std::ofstream(t.dir.path() / "data" / "setsoft.ini", std::ios::binary)
        << gbk(std::string("[编辑框]\r\n编辑框_姓1=欧阳\r\n") + c.kept);
    t.Start();
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(t.Find<QComboBox>(control::kBirthBoxes[i])->currentText(), U(c.shown[i])) << i;
    EXPECT_EQ(t.Find<QLineEdit>("编辑框_姓1")->text(), U("欧阳"));
  }
}

TEST_F(Startup, NoSettingsFileGivesAnEmptySurname) {
  Start();
  EXPECT_EQ(Find<QLineEdit>("编辑框_姓1")->text(), QString());
  EXPECT_EQ(state.CurrentSurname(), "");
}

TEST_F(Startup, ADatabaseThatCannotBeOpenedIsNamedAndEndsTheProgramWithCode1) {
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "service up" : "service down");
    Harness t;
    t.serviceUp = up;
    t.databaseResult = Error{gbk("文件已损坏")};
    const StartupOutcome outcome = t.Start();
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_FALSE(t.Window().isVisible());
    ASSERT_FALSE(t.boxes.empty());
    const SeenBox& last = t.boxes.back();
    EXPECT_NE(last.text.find((t.dir.path() / "data" / "data.dll").string()), std::string::npos) << last.text;
    EXPECT_NE(last.text.find("文件已损坏"), std::string::npos) << last.text;
    EXPECT_EQ(last.icon, app::BoxIcon::kError);
  }
}

TEST_F(Startup, ASecondCopyUnderTheSameNameEndsAtOnce) {
  struct Case {
    std::vector<std::string> running;
    bool ends;
  } cases[] = {
      {{"bash", "nameworkbench"}, false},
      {{"nameworkbench", "nameworkbench"}, true},
      {{"nameworkbench", "nameworkbeNCH"}, true},
      {{"nameworkbench", "NameWorkbench"}, false},
      {{"nameworkbench", "nameworkbench-copy"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.running));
    Harness t;
    t.running = c.running;
    const StartupOutcome outcome = t.Start();
    EXPECT_EQ(outcome.run, !c.ends);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(t.Window().isVisible(), !c.ends);
    EXPECT_EQ(t.probes, c.ends ? 0 : 1);
    if (c.ends) {
      ASSERT_EQ(t.boxes.size(), 1u);
      EXPECT_EQ(t.boxes[0].text, "该程序已经运行");
      EXPECT_EQ(t.boxes[0].title, "出错");
      EXPECT_EQ(t.boxes[0].icon, app::BoxIcon::kError);
      EXPECT_TRUE(t.openedDatabases.empty());
    }
  }
}

TEST_F(Startup, AnUpdateThatEndsTheProgramStopsStartUp) {
  context.services.updateCheck = [this] {
    ++updateChecks;
    return UpdateOutcome::kUpdating;
  };
  const StartupOutcome outcome = Start();
  EXPECT_FALSE(outcome.run);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_TRUE(openedDatabases.empty());
}

TEST_F(Startup, RunsWithoutTheOptionalServicesBuiltIn) {
  context.services = {};
  const StartupOutcome outcome = Start();
  EXPECT_TRUE(outcome.run);
  EXPECT_TRUE(Window().isVisible());
  ASSERT_EQ(boxes.size(), 1u);  // no client: the service cannot answer
  EXPECT_EQ(boxes[0].text, "网络连接失败，请检查网络是否链接");
}

TEST_F(Startup, TheSurnameTypedIsBackAtTheNextStart) {
  Start();
  Find<QLineEdit>("编辑框_姓1")->setText(U("诸葛"));
  window.reset();
  state = {};
  Start();
  EXPECT_EQ(Find<QLineEdit>("编辑框_姓1")->text(), U("诸葛"));
  EXPECT_EQ(state.CurrentSurname(), gbk("诸葛"));
  EXPECT_NE(test::ReadFileBytes(dir.path() / "data" / "setsoft.ini").find(gbk("编辑框_姓1=诸葛\r\n")),
            std::string::npos);
}

// An installed program names its user files outright (the desktop's data and configuration
// folders); the files under the program's own data/ are then neither read nor written.
TEST_F(Startup, UserFilesNamedOutrightAreTheOnesReadWrittenAndOpened) {
  const std::filesystem::path config = dir.path() / "config" / "setsoft.ini";
  std::filesystem::create_directories(config.parent_path());
  std::ofstream(config, std::ios::binary) << gbk("[编辑框]\r\n编辑框_姓1=欧阳\r\n");
  const std::string beside = gbk("[编辑框]\r\n编辑框_姓1=王\r\n");
  std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary) << beside;
  context.settingsFile = config;
  context.databaseFile = dir.path() / "user-data" / "data.dll";

  ASSERT_TRUE(Start().run);
  EXPECT_EQ(Find<QLineEdit>("编辑框_姓1")->text(), U("欧阳"));
  ASSERT_EQ(openedDatabases.size(), 1u);
  EXPECT_EQ(openedDatabases[0], context.databaseFile);
  Find<QLineEdit>("编辑框_姓1")->setText(U("诸葛"));
  const std::string kept = test::ReadFileBytes(config);
  EXPECT_NE(kept.find(gbk("编辑框_姓1=诸葛\r\n")), std::string::npos);
  EXPECT_NE(kept.find(gbk("[年月日]")), std::string::npos);  // the birth entries go there too
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "data" / "setsoft.ini"), beside);
}

TEST_F(Startup, TheIntroPageShowsTheProjectVersion) {
  Start();
  const QLabel* version = Find<QLabel>("标签版本");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), U("版本 " NW_VERSION));
}

// Qt's own dialogs and buttons speak Chinese with the program.
TEST(QtTexts, StandardButtonsAreInChinese) {
  ASSERT_TRUE(InstallQtChineseTexts(*QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), U("取消"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), U("另存为"));
}

}  // namespace
}  // namespace nw::ui::testing
