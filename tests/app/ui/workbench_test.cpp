// NameWorkbench's own behaviour: closing, the tray, the toolbar, the article tree, the settings
// strip writing SettingsFile, the fun-tools menu.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "app/ui/contact_window.h"
#include "tests/app/ui/workbench_fixture.h"
#include "text/config.h"

namespace nw::ui::testing {
namespace {

using test::gbk;

// Text as an input method commits it, the way Chinese reaches a box.
void Type(QWidget* box, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(box, &commit);
}

QAction* TrayItem(NameWorkbench& w, const char* text) {
  for (QAction* a : w.TrayMenu()->actions())
    if (a->text() == U(text)) return a;
  return nullptr;
}

class Running : public WorkbenchTest {
 protected:
  void SetUp() override {
    std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary)
        << gbk("[编辑框]\r\n编辑框_姓1=王\r\n");
    ASSERT_TRUE(Start().run);
    boxes.clear();
  }
  std::filesystem::path SettingsPath() const { return dir.path() / "data" / "setsoft.ini"; }
};

TEST_F(Running, TheExitQuestionGuardsBothWaysOut) {
  struct Way {
    const char* name;
    std::function<void(NameWorkbench&)> leave;
  } ways[] = {
      {"title-bar close", [](NameWorkbench& w) { w.close(); }},
      {"tray 退出", [](NameWorkbench& w) { TrayItem(w, "退出")->trigger(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Harness t;
    ASSERT_TRUE(t.Start().run);
    t.boxes.clear();
    NameWorkbench& w = t.Window();
    w.Tray()->show();

    t.answers = {false};
    way.leave(w);
    ASSERT_EQ(t.boxes.size(), 1u);
    EXPECT_EQ(t.boxes[0].text, "您确定要退出程序吗?");
    EXPECT_EQ(t.boxes[0].title, "询问?");
    EXPECT_EQ(t.boxes[0].icon, app::BoxIcon::kQuestion);
    EXPECT_EQ(t.boxes[0].buttons, app::BoxButtons::kYesNo);
    EXPECT_TRUE(w.isVisible());  // No: nothing changes
    EXPECT_TRUE(w.Tray()->isVisible());
    EXPECT_TRUE(t.exitCodes.empty());
    EXPECT_EQ(t.databaseCloses, 0);

    t.answers = {true};
    way.leave(w);
    EXPECT_EQ(t.exitCodes, std::vector<int>{0});
    EXPECT_FALSE(w.Tray()->isVisible());
    EXPECT_EQ(t.databaseCloses, 1);
  }
}

TEST_F(Running, MinimisingHidesToTheTrayAndBothWaysBackRestore) {
  NameWorkbench& w = Window();
  const QSize normal = w.size();
  for (const char* way : {"double-click", "打开主窗口", "double-click"}) {
    SCOPED_TRACE(way);
    w.showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Tray()->isVisible());

    if (std::string(way) == "double-click")
      emit w.Tray()->activated(QSystemTrayIcon::DoubleClick);
    else
      TrayItem(w, "打开主窗口")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(w.size(), normal);
    EXPECT_TRUE(w.Tray()->isVisible());  // the icon stays once shown
  }
  // Other tray clicks do not restore.
  w.showMinimized();
  QApplication::processEvents();
  emit w.Tray()->activated(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(Running, WithoutANotificationAreaMinimisingKeepsTheWindowOnTheTaskBar) {
  trayAvailable = false;
  NameWorkbench& w = Window();
  w.showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.isMinimized());
  EXPECT_FALSE(w.Tray()->isVisible());
}

TEST_F(Running, TrayUpdateRunsTheUpdateCheckAndTellsItsOutcome) {
  const int before = updateChecks;
  boxes.clear();
  TrayItem(Window(), "软件更新")->trigger();
  EXPECT_EQ(updateChecks, before + 1);
  EXPECT_TRUE(exitCodes.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "已是最新版本");
  updateOutcome = UpdateOutcome::kNotChecked;
  TrayItem(Window(), "软件更新")->trigger();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "无法检查更新：查询服务没有回答，请稍后再试");
  updateOutcome = UpdateOutcome::kDeclined;  // the user said no: nothing more to say
  TrayItem(Window(), "软件更新")->trigger();
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(Running, ToolbarButtonsSelectTheirPagesUnderTheirRules) {
  struct Case {
    int button;
    std::string surname;  // CurrentSurname (GBK)
    bool generateEnabled;
    int page;  // expected page; kPageIntro when nothing happens
  } cases[] = {
      {kToolNaming, "", true, kPageNaming},
      {kToolBirthChartPage, "", true, kPageBirthChart},
      {kToolScore, "", true, kPageScore},
      {kToolFunTools, "", false, kPageFunTools},
      {kToolCombination, "", true, kPageIntro},
      {kToolCombination, gbk("王"), false, kPageCombination},  // only the surname matters here
      {kToolPoetry, "", true, kPageIntro},
      {kToolPoetry, gbk("王"), false, kPageIntro},
      {kToolPoetry, gbk("王"), true, kPagePoetry},
      {kToolEnglish, "", true, kPageIntro},
      {kToolEnglish, gbk("王"), false, kPageIntro},
      {kToolEnglish, gbk("王"), true, kPageEnglish},
      {kToolNickname, "", true, kPageIntro},
      {kToolNickname, gbk("王"), false, kPageIntro},
      {kToolNickname, gbk("王"), true, kPageNickname},
      {kToolBirthChartWindow, gbk("王"), true, kPageIntro},
  };
  NameWorkbench& w = Window();
  auto* generate = Find<QPushButton>("按钮生成");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "button " << c.button << " surname '" << GbkToUtf8(c.surname)
                                      << "' generate " << c.generateEnabled);
    w.Pages()->setCurrentIndex(kPageIntro);
    w.UseSurname(c.surname);
    generate->setEnabled(c.generateEnabled);
    w.ToolbarAction(c.button)->trigger();
    EXPECT_EQ(w.Pages()->currentIndex(), c.page);
  }
  EXPECT_EQ(birthCharts, 1);
}

TEST_F(Running, FavouritesButtonReloadsBeforeShowingThePage) {
  NameWorkbench& w = Window();
  int reloadsSeenOnPage = -1;
  QObject::connect(w.Pages(), &QTabWidget::currentChanged, [&] { reloadsSeenOnPage = favouriteReloads; });
  w.ToolbarAction(kToolFavourites)->trigger();
  EXPECT_EQ(w.Pages()->currentIndex(), kPageFavourites);
  EXPECT_EQ(reloadsSeenOnPage, 1);
}

TEST_F(Running, ContactAndHomePageButtons) {
  NameWorkbench& w = Window();
  w.ToolbarAction(kToolContact)->trigger();
  ContactWindow* contact = w.Contact();
  ASSERT_NE(contact, nullptr);
  EXPECT_TRUE(contact->isVisible());
  EXPECT_EQ(contact->windowTitle(), U("联系我们"));
  EXPECT_EQ(contact->size(), QSize(585, 394));
  w.ToolbarAction(kToolContact)->trigger();
  EXPECT_EQ(w.Contact(), contact);  // one contact window at a time

  // Nothing made up: no number, mail box or chat that does not exist, no example address.
  for (QLabel* label : contact->findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains(QStringLiteral("example"))) << label->text().toStdString();
    EXPECT_FALSE(label->text().contains(QStringLiteral("400-"))) << label->text().toStdString();
  }
  EXPECT_EQ(contact->findChild<QWidget*>(U("图片框1")), nullptr);
  EXPECT_EQ(contact->findChild<QLabel*>(U("标签致谢"))->text(), w.windowTitle() + U("，感谢您的使用！"));

  QPointer<ContactWindow> alive(contact);
  auto* close = contact->findChild<QPushButton*>(U("按钮1"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), U("关闭"));
  close->click();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());

  w.ToolbarAction(kToolHomePage)->trigger();
  EXPECT_EQ(opened, std::vector<std::string>{config::Value("NW_HOME_PAGE")});
  EXPECT_TRUE(boxes.empty());
}

// Where to report a problem is shown only when the build names a real page, and a link that
// cannot be opened gives its address.
TEST_F(Running, TheContactPageLinksARealReportPageAndSaysWhenNoBrowserOpensIt) {
  setenv("NW_HOME_PAGE", "https://names.test-site.cn/feedback", 1);
  browserAvailable = false;
  Window().ToolbarAction(kToolContact)->trigger();
  auto* link = Window().Contact()->findChild<QLabel*>(U("超级链接框1"));
  unsetenv("NW_HOME_PAGE");
  ASSERT_NE(link, nullptr);
  emit link->linkActivated(QStringLiteral("https://names.test-site.cn/feedback"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "没有找到可以打开网页的浏览器，请手动访问：https://names.test-site.cn/feedback");
}

// The tool windows open over the main window, not in the screen's corner, and Escape closes them.
TEST_F(Running, ToolWindowsOpenCentredAndCloseOnEscape) {
  NameWorkbench& w = Window();
  w.setGeometry(120, 90, 600, 440);  // room around it on the test screen
  QApplication::processEvents();
  w.ToolbarAction(kToolContact)->trigger();
  QWidget* contact = w.Contact();
  ASSERT_NE(contact, nullptr);
  const QPoint centre = w.frameGeometry().center();
  EXPECT_LE((contact->frameGeometry().center() - centre).manhattanLength(), 40);
  QPointer<QWidget> alive(contact);
  contact->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(contact));
  QTest::keyClick(contact, Qt::Key_Escape);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST_F(Running, TheHomePageWithoutABrowserGivesItsAddress) {
  browserAvailable = false;
  Window().ToolbarAction(kToolHomePage)->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "没有找到可以打开网页的浏览器，请手动访问：" + config::Value("NW_HOME_PAGE"));
}

TEST_F(Running, AnImpossibleBirthDateIsToldAndNotKept) {
  auto* day = Find<QComboBox>("组合框日1");
  auto* note = Find<QLabel>("标签_输入提示");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isHidden());
  Find<QComboBox>("组合框年1")->setEditText(QStringLiteral("2024"));
  Find<QComboBox>("组合框月1")->setEditText(QStringLiteral("02"));
  day->setEditText(QStringLiteral("29"));
  EXPECT_TRUE(note->isHidden());
  day->setEditText(QStringLiteral("30"));
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->text(), U("没有这个出生时间：2024年02月30日09时03分"));
  const std::string kept = test::ReadFileBytes(SettingsPath());
  EXPECT_NE(kept.find(gbk("日=29\r\n")), std::string::npos);
  EXPECT_EQ(kept.find(gbk("日=30")), std::string::npos);
  // Put right, the note goes.
  day->setEditText(QStringLiteral("28"));
  EXPECT_TRUE(note->isHidden());
  EXPECT_NE(test::ReadFileBytes(SettingsPath()).find(gbk("日=28\r\n")), std::string::npos);
}

TEST_F(Running, RightClickOnAListPopsUpItsMenu) {
  struct Case {
    const char* list;
    const char* menu;
  } cases[] = {{"超级列表框1", "右键菜单"},
               {"组合模式_超级列表框", "右键菜单"},
               {"超级列表框诗词模式", "右键菜单"},
               {"超级列表框3", "右键菜单1"}};
  for (const Case& c : cases) {
    auto* list = Find<QWidget>(c.list);
    auto* menu = Find<QMenu>(c.menu);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(menu, nullptr);
    emit list->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible()) << c.list;
    menu->hide();
  }
}

TEST_F(Running, TheFirstKnowledgeClickFillsTheArticleTreeOnce) {
  NameWorkbench& w = Window();
  auto* tree = Find<QTreeWidget>("树型框1");
  QSignalSpy filled(&w, &NameWorkbench::articleTreeFilled);
  // Two quick clicks before the worker has delivered anything.
  w.ToolbarAction(kToolKnowledge)->trigger();
  w.ToolbarAction(kToolKnowledge)->trigger();
  EXPECT_EQ(w.Pages()->currentIndex(), kPageKnowledge);
  ASSERT_TRUE(filled.wait(10000));
  QApplication::processEvents();
  ASSERT_EQ(tree->topLevelItemCount(), 366);
  for (int i = 0; i < 366; ++i) ASSERT_EQ(tree->topLevelItem(i)->data(0, Qt::UserRole).toInt(), i + 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), U("宝宝起名的基本原则"));
  QStringList titles;
  for (int i = 0; i < 366; ++i) titles << tree->topLevelItem(i)->text(0);
  titles.removeDuplicates();
  EXPECT_EQ(titles.size(), 366);

  // Later clicks only switch the page.
  w.Pages()->setCurrentIndex(kPageIntro);
  w.ToolbarAction(kToolKnowledge)->trigger();
  EXPECT_FALSE(filled.wait(300));
  EXPECT_EQ(tree->topLevelItemCount(), 366);
  EXPECT_EQ(w.Pages()->currentIndex(), kPageKnowledge);
}

TEST_F(Running, TheKnowledgeTabFillsTheTreeAsTheToolbarDoes) {
  NameWorkbench& w = Window();
  QSignalSpy filled(&w, &NameWorkbench::articleTreeFilled);
  w.Pages()->setCurrentIndex(kPageKnowledge);
  ASSERT_TRUE(filled.wait(10000));
  QApplication::processEvents();
  EXPECT_EQ(Find<QTreeWidget>("树型框1")->topLevelItemCount(), 366);
}

TEST_F(Running, ATreeWithTenItemsIsNotFilledAgain) {
  NameWorkbench& w = Window();
  auto* tree = Find<QTreeWidget>("树型框1");
  for (int i = 0; i < 10; ++i) tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
  QSignalSpy filled(&w, &NameWorkbench::articleTreeFilled);
  w.ToolbarAction(kToolKnowledge)->trigger();
  EXPECT_FALSE(filled.wait(300));
  EXPECT_EQ(tree->topLevelItemCount(), 10);
}

TEST_F(Running, EveryKeystrokeInTheSurnameWritesTheFileAndLeavesTheBirthBoxesAlone) {
  auto* year = Find<QComboBox>("组合框年1");
  auto* minute = Find<QComboBox>("组合框分1");
  year->setEditText(QStringLiteral("2010"));
  minute->setEditText(QStringLiteral("45"));
  auto* surname = Find<QLineEdit>("编辑框_姓1");
  surname->clear();
  Type(surname, U("欧"));
  EXPECT_NE(test::ReadFileBytes(SettingsPath()).find(gbk("编辑框_姓1=欧\r\n")), std::string::npos);
  EXPECT_EQ(year->currentText(), QStringLiteral("2010"));
  EXPECT_EQ(minute->currentText(), QStringLiteral("45"));
  Type(surname, U("阳"));
  EXPECT_NE(test::ReadFileBytes(SettingsPath()).find(gbk("编辑框_姓1=欧阳\r\n")), std::string::npos);
  // Typing does not change CurrentSurname; Generate does that.
  EXPECT_EQ(state.CurrentSurname(), gbk("王"));
}

TEST_F(Running, ASettingsFolderThatGoesAwayIsToldOnceAndWhatWasTypedIsWrittenWhenItIsBack) {
  // The folder of the settings is on a drive that was taken out.
  const std::filesystem::path folder = SettingsPath().parent_path(), away = dir.path() / "away";
  std::filesystem::rename(folder, away);
  auto* surname = Find<QLineEdit>("编辑框_姓1");
  surname->clear();
  Type(surname, U("欧"));
  Type(surname, U("阳"));
  Find<QComboBox>("组合框年1")->setEditText(QStringLiteral("2011"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "设置无法保存（文件或文件夹不存在）：" + SettingsPath().string() +
                               "。程序会在下次改动设置和退出时再试");
  EXPECT_EQ(boxes[0].icon, app::BoxIcon::kError);
  EXPECT_EQ(Window().Settings().ReadSurname(), gbk("欧阳"));  // still in use

  std::filesystem::rename(away, folder);
  Find<QComboBox>("组合框分1")->setEditText(QStringLiteral("45"));
  const std::string file = test::ReadFileBytes(SettingsPath());
  for (const char* line : {"编辑框_姓1=欧阳\r\n", "年=2011\r\n", "分=45\r\n"})
    EXPECT_NE(file.find(gbk(line)), std::string::npos) << line << "\n" << GbkToUtf8(file);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Running, EditingABirthBoxWritesItsKey) {
  struct Edit {
    const char* box;
    const char* text;
    const char* line;
  } edits[] = {{"组合框年1", "2011", "年=2011\r\n"},
               {"组合框月1", "11", "月=11\r\n"},
               {"组合框日1", "3", "日=3\r\n"},
               {"组合框时1", "00", "时=00\r\n"},
               {"组合框分1", "59", "分=59\r\n"}};
  for (const Edit& e : edits) {
    auto* box = Find<QComboBox>(e.box);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), QString::fromLatin1(e.text));
    EXPECT_NE(test::ReadFileBytes(SettingsPath()).find(gbk("[年月日]")), std::string::npos);
    EXPECT_NE(test::ReadFileBytes(SettingsPath()).find(gbk(e.line)), std::string::npos) << e.box;
  }
  // The surname is untouched by birth edits.
  EXPECT_NE(test::ReadFileBytes(SettingsPath()).find(gbk("编辑框_姓1=王\r\n")), std::string::npos);
}

TEST_F(Running, TheRollUpMenuPicksTheFunToolsPage) {
  NameWorkbench& w = Window();
  w.ToolbarAction(kToolFunTools)->trigger();
  auto* menu = Find<QListWidget>("卷帘式菜单1");
  auto* inner = Find<QTabWidget>("高级选择夹2");
  for (int item : {4, 0, 15, 15, 2, 13}) {
    QListWidgetItem* it = menu->item(item);
    const QRect at = menu->visualItemRect(it);
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(inner->currentIndex(), item);
    EXPECT_EQ(inner->tabText(inner->currentIndex()), it->text());
  }
  // 万年历 opens the lunar clock each time it is picked (a closed clock opens again);
  // 生男生女 fills its lists.
  EXPECT_EQ(lunarClocks, 2);
  EXPECT_EQ(boyGirlFills, 1);
}

TEST_F(Running, TheFunMenuRowsLeaveRoomForTheirCaptions) {
  Window().ToolbarAction(kToolFunTools)->trigger();
  auto* menu = Find<QListWidget>("卷帘式菜单1");
  QCoreApplication::processEvents();
  const int text = menu->fontMetrics().height();
  for (int i = 0; i + 1 < menu->count(); ++i) {
    const QRect row = menu->visualItemRect(menu->item(i));
    EXPECT_GE(row.height(), text + 8) << i;
    EXPECT_LE(row.bottom(), menu->visualItemRect(menu->item(i + 1)).top()) << i;
  }
}

TEST_F(Running, DisabledElementChoicesLookDifferentFromEnabledOnes) {
  auto* radio = Find<QRadioButton>("单选框金1");
  ASSERT_NE(radio, nullptr);
  ASSERT_FALSE(radio->isEnabled());
  const QImage off = radio->grab().toImage();
  radio->setEnabled(true);
  const QImage on = radio->grab().toImage();
  EXPECT_NE(off, on);
}

}  // namespace
}  // namespace nw::ui::testing
