// The 精选名字 page on the real window: the search runs through an executor the test holds, so
// the window is seen answering before any work is done; rows, report requests, the pick list,
// favourites and the 子时 setting are checked through the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <fstream>

#include "app/best_ui/best_names_page.h"
#include "app/ui/report_list.h"
#include "engine/naming_chars.h"
#include "generation/pools.h"
#include "tests/app/ui/workbench_fixture.h"
#include "tests/saved/memory_favourites.h"

namespace nw::ui::testing {
namespace {

using test::gbk;

// No three-talent rows: scores from the grids alone (the core's tiny pool, ranked by hand there:
// 华 江 100, 海 山 88, 林 明 65 behind 王). With the hand-made naming table below, for a boy:
// 华 108, 江 102, 海 99, 山 98 (明 leans girl, 林 is 不宜).
class NoTalents : public ThreeTalentsLookup {
 public:
  const ThreeTalentsRecord* Find(Element, Element, Element) const override { return nullptr; }
};

const NamingCharTable& Fixture() {
  static const NamingCharTable table = NamingCharTable::Parse(
                                           "华\t常用\t中\t光彩，繁盛\t\n"
                                           "江\t可\t中\t大河\t\n"
                                           "海\t常用\t男2\t大海，宽广\t\n"
                                           "山\t常用\t男1\t高山，稳重\t\n"
                                           "林\t不宜\t中\t树林\t其他：试验用\n"
                                           "明\t佳\t女2\t光明\t\n")
                                           .value();
  return table;
}

class BestPageTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary)
        << gbk("[编辑框]\r\n编辑框_姓1=王\r\n");
    BestServices s;
    s.talents = &talents;
    s.favourites = &table;
    if (fixtureTable) s.table = &Fixture();
    s.seen = &seen;
    s.openReport = [this](const std::optional<ReportRequest>& r, bool) {
      if (r) requests.push_back(*r);
    };
    s.ziHourChanged = [this](calendar::ZiHourRule rule) { rules.push_back(rule); };
    if (withSources)
      s.sourceLines = [] {
        // 华 has a line, 海 cannot be asked, 江 has only a line of its character (字出), the rest
        // have none.
        return [](const std::string& given) -> std::optional<std::vector<OriginLine>> {
          if (given == gbk("海")) return std::nullopt;
          if (given == gbk("华")) return std::vector<OriginLine>{{gbk("华夏"), "", "", ""}};
          if (given == gbk("江")) return std::vector<OriginLine>{{gbk("大江东去"), "", "", "", gbk("江")}};
          return std::vector<OriginLine>{};
        };
      };
    SourceLineFetcher::ForgetAnswers();
    if (holdWork) s.runInBackground = [this](std::function<void()> work) { held.push_back(std::move(work)); };
    page = InstallBestNamesPage(Window(), std::move(s));
    ASSERT_TRUE(Start().run);
    Window().Pages()->setCurrentIndex(kPageBest);
    boxes.clear();
  }

  template <typename T>
  T* Named(const char* name) {
    T* t = Find<T>(name);
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  ReportList* Results() { return Named<ReportList>("超级列表框精选"); }
  void TinyPool() {
    Named<QComboBox>("组合框精选字库")->setCurrentIndex(1);
    Named<QLineEdit>("编辑框精选字库")->setText(U("明华林江海山"));
    Named<QComboBox>("组合框精选字数")->setCurrentIndex(0);  // 单字名
    Named<QCheckBox>("选择框精选避开常见名")->setChecked(false);  // 华 alone is a common given name
  }
  void Search() { QTest::mouseClick(Named<QPushButton>("按钮精选搜索"), Qt::LeftButton); }
  // Runs held work `i` as the search thread would, then lets the window take what it posted.
  void RunHeld(std::size_t i) {
    ASSERT_LT(i, held.size());
    held[i]();
    QCoreApplication::processEvents();
  }
  std::vector<std::string> Column(int column) {
    std::vector<std::string> out;
    for (int r = 0; r < Results()->RowCount(); ++r) out.push_back(Results()->Text(r, column).toStdString());
    return out;
  }
  void Select(int row) { Results()->setCurrentIndex(Results()->Rows()->index(row, 0)); }
  void Trigger(const char* item) {
    for (QAction* a : Named<QMenu>("右键菜单精选")->actions())
      if (a->text() == U(item)) return a->trigger();
    ADD_FAILURE() << item;
  }
  void SetBirth(std::initializer_list<const char*> texts) {
    const char* names[] = {"组合框年1", "组合框月1", "组合框日1", "组合框时1", "组合框分1"};
    int i = 0;
    for (const char* t : texts) Named<QComboBox>(names[i++])->setEditText(U(t));
  }
  std::string Settings() {
    std::ifstream in(dir.path() / "data" / "setsoft.ini", std::ios::binary);
    return GbkToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  }

  bool holdWork = true;
  bool withSources = false;
  bool fixtureTable = true;
  NoTalents talents;
  test::MemoryTable table;
  SeenNameSet seen;
  std::vector<std::function<void()>> held;
  std::vector<ReportRequest> requests;
  std::vector<calendar::ZiHourRule> rules;
  BestNamesPage* page = nullptr;
};

TEST_F(BestPageTest, ASearchAnswersAtOnceAndFillsTheListWhenItsWorkIsDone) {
  TinyPool();
  QSignalSpy finished(page, &BestNamesPage::searchFinished);
  Search();
  // The click has returned with the work not yet run: the window is free, and shows it is busy.
  ASSERT_EQ(held.size(), 1u);
  EXPECT_TRUE(page->Searching());
  EXPECT_FALSE(Named<QProgressBar>("进度条精选")->isHidden());
  EXPECT_EQ(Results()->RowCount(), 0);

  RunHeld(0);
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), 4);
  EXPECT_FALSE(page->Searching());
  EXPECT_TRUE(Named<QProgressBar>("进度条精选")->isHidden());
  // Ranked by the blend, the score still the first number; 明 (65 < 80, and a girl's) and 林 (不宜) not listed.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"王华", "王江", "王海", "王山"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"100", "100", "88", "88"}));
  EXPECT_EQ(Column(0)[0], "1");
  EXPECT_EQ(Column(3)[0], "5,18,15,2,18");  // 天人地外总 of 王华 (4 + 14 strokes)
  EXPECT_EQ(Column(5)[0], "wang2 hua2");
  EXPECT_EQ(Column(6), (std::vector<std::string>{"华：光彩", "江：大河", "海：大海", "山：高山"}));  // 寓意
  EXPECT_EQ(Column(9)[0].rfind("得分 100", 0), 0u) << Column(9)[0];
  EXPECT_NE(Column(9)[0].find("综合 108"), std::string::npos) << Column(9)[0];
  EXPECT_FALSE(Column(4)[0].empty());
  // The ranking method is the list's tooltip.
  EXPECT_TRUE(Results()->toolTip().contains(U("综合分"))) << Results()->toolTip().toStdString();
}

TEST_F(BestPageTest, ANewSearchReplacesOneStillRunning) {
  TinyPool();
  QSignalSpy finished(page, &BestNamesPage::searchFinished);
  Search();
  Named<QSpinBox>("数字框精选前N")->setValue(2);
  Search();
  ASSERT_EQ(held.size(), 2u);
  RunHeld(1);
  RunHeld(0);  // the replaced search: cancelled, its rows never shown
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"王华", "王江"}));
}

TEST_F(BestPageTest, FiltersReachTheSearch) {
  TinyPool();
  Named<QSpinBox>("数字框精选最低分")->setValue(80);
  Named<QLineEdit>("编辑框精选避讳字")->setText(U("华，山"));
  Search();
  RunHeld(0);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"王江", "王海"}));
  // 避开常见名 (on at first) leaves out 华, one of the most common given names.
  Named<QLineEdit>("编辑框精选避讳字")->clear();
  Named<QCheckBox>("选择框精选避开常见名")->setChecked(true);
  Search();
  RunHeld(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"王江", "王海", "王山"}));
  // A pattern that does not fit the name: the search's own reason, in the status line.
  Named<QLineEdit>("编辑框精选平仄")->setText(U("pzp"));
  QSignalSpy finished(page, &BestNamesPage::searchFinished);
  Search();
  RunHeld(2);
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), -1);
  EXPECT_EQ(Named<QLabel>("标签精选状态")->text(), U("平仄须每字一个字母"));
  EXPECT_EQ(Results()->RowCount(), 0);
}

TEST_F(BestPageTest, DoubleClickAndListCommands) {
  TinyPool();
  SetBirth({"2012", "05", "12", "12", "12"});
  Search();
  RunHeld(0);
  Trigger("加入自选列表");  // nothing chosen: nothing stored, the user is told
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请先选择一个名字");

  const QModelIndex at = Results()->Rows()->index(1, 1);  // 王江
  const QPoint centre = Results()->visualRect(at).center();
  QTest::mouseClick(Results()->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(Results()->viewport(), Qt::LeftButton, {}, centre);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, gbk("王江"));
  EXPECT_EQ(requests[0].score, 100);
  EXPECT_EQ(requests[0].birth, (BirthTexts{"2012", "05", "12", "12", "12"}));
  EXPECT_EQ(requests[0].born, (DateTime{2012, 5, 12, 12, 12, 0}));

  Trigger("加入自选列表");
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"王江"}));
  EXPECT_EQ(boxes.back().text, "增加成功");
  Trigger("加入选名列表");
  Trigger("加入选名列表");  // the same name again: once only
  const QString pick = Named<QTextEdit>("超级编辑框1")->toPlainText();
  EXPECT_EQ(pick.count(U("王江【100分】")), 1) << pick.toStdString();
}

TEST_F(BestPageTest, FavourableElementsShowTheirReasoningAndFollowTheZiHourSetting) {
  SetBirth({"2012", "05", "12", "23", "30"});
  auto* reading = Named<QPlainTextEdit>("编辑框精选喜用神");
  Named<QCheckBox>("选择框精选喜用神")->setChecked(true);
  // 早子时 (the default): 23:30 already takes the next day's pillar.
  EXPECT_TRUE(reading->toPlainText().startsWith(U("八字：壬辰 乙巳 甲戌 甲子（日主木）")))
      << reading->toPlainText().toStdString();
  EXPECT_TRUE(reading->toPlainText().contains(U("喜用神"))) << reading->toPlainText().toStdString();

  Named<QComboBox>("组合框子时")->setCurrentIndex(1);  // 晚子时: the day keeps 癸酉
  EXPECT_TRUE(reading->toPlainText().startsWith(U("八字：壬辰 乙巳 癸酉 甲子（日主水）")))
      << reading->toPlainText().toStdString();
  EXPECT_NE(Settings().find("[设置]\r\n子时=晚子时"), std::string::npos) << Settings();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0], calendar::ZiHourRule::kDayMovesAtMidnight);

  // The search counts the chart's favourable elements in every row's reasons.
  TinyPool();
  Search();
  RunHeld(0);
  ASSERT_GT(Results()->RowCount(), 0);
  EXPECT_TRUE(Results()->Text(0, 9).contains(U("喜用神字"))) << Results()->Text(0, 9).toStdString();
}

class BestPageSourcesTest : public BestPageTest {
 protected:
  void SetUp() override {
    withSources = true;
    BestPageTest::SetUp();
  }
};

TEST_F(BestPageSourcesTest, SourceColumnFillsAfterTheRowsAndFiltersThem) {
  TinyPool();
  QSignalSpy arrived(page, &BestNamesPage::sourcesArrived);
  Search();
  RunHeld(0);
  ASSERT_TRUE(arrived.count() == 1 || arrived.wait(10000));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"王华", "王江", "王海", "王山"}));
  EXPECT_EQ(Column(7), (std::vector<std::string>{"有", "字出", "?", "无"}));
  for (int r = 0; r < 4; ++r) EXPECT_FALSE(Results()->isRowHidden(r, {})) << r;
  // Only rows known to have no 出处 (no line, or only 字出) go out of sight; the unanswered one stays.
  Named<QCheckBox>("选择框精选有出处")->setChecked(true);
  std::vector<int> shown;
  for (int r = 0; r < 4; ++r)
    if (!Results()->isRowHidden(r, {})) shown.push_back(r);
  EXPECT_EQ(shown, (std::vector<int>{0, 2}));
  // The ranks and the count are of the rows in sight.
  EXPECT_EQ(Results()->Text(0, 0), "1");
  EXPECT_EQ(Results()->Text(2, 0), "2");
  EXPECT_EQ(Named<QLabel>("标签精选状态")->text(),
            U("找到 2 个有出处的名字（2 个没有出处，已隐藏）。双击看评分，右键加入列表"));
  Named<QCheckBox>("选择框精选有出处")->setChecked(false);
  EXPECT_FALSE(Results()->isRowHidden(1, {}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Named<QLabel>("标签精选状态")->text(), U("找到 4 个名字。双击看评分，右键加入列表"));
}

TEST_F(BestPageTest, ASurnameThatIsNoHanziIsToldSo) {
  TinyPool();
  Named<QLineEdit>("编辑框精选姓")->setText("abc");
  Search();
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(Named<QLabel>("标签精选状态")->text(), U("姓氏须为一到两个汉字"));
}

TEST_F(BestPageTest, HomophoneFlagAndFilter) {
  TinyPool();
  Named<QLineEdit>("编辑框精选姓")->setText(U("范"));
  Named<QLineEdit>("编辑框精选字库")->setText(U("统华"));
  Named<QCheckBox>("选择框精选无谐音")->setChecked(false);  // on at first
  Search();
  RunHeld(0);
  ASSERT_EQ(Results()->RowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    const std::string flag = Results()->Text(r, 8).toStdString();
    EXPECT_EQ(flag, Results()->Text(r, 1) == U("范统") ? "谐音" : "无")
        << Results()->Text(r, 1).toStdString();
    EXPECT_EQ(Results()->Text(r, 7), U("?"));  // no source service here
  }
  Named<QCheckBox>("选择框精选无谐音")->setChecked(true);
  Search();
  RunHeld(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"范华"}));
}

// The page's own search thread, as the program runs it: the window takes the rows by signal.
class BestPageThreadTest : public BestPageTest {
 protected:
  void SetUp() override {
    holdWork = false;
    fixtureTable = false;  // the shipped table
    BestPageTest::SetUp();
  }
};

TEST_F(BestPageThreadTest, TheWholePoolIsSearchedOnItsOwnThread) {
  QSignalSpy finished(page, &BestNamesPage::searchFinished);
  Named<QSpinBox>("数字框精选前N")->setValue(20);
  Search();
  Search();  // replaces the first at once
  ASSERT_TRUE(finished.wait(60000));
  QCoreApplication::processEvents();
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), 20);
  EXPECT_EQ(Results()->RowCount(), 20);
  EXPECT_EQ(Results()->Text(0, 1).left(1), U("王"));
  EXPECT_EQ(Results()->Text(0, 1).size(), 3);
  EXPECT_TRUE(Results()->Text(0, 6).contains(U("："))) << Results()->Text(0, 6).toStdString();  // 寓意
}

TEST_F(BestPageThreadTest, ANewSearchStartsAtTheTopOfTheList) {
  QSignalSpy finished(page, &BestNamesPage::searchFinished);
  Named<QSpinBox>("数字框精选前N")->setValue(200);
  Search();
  ASSERT_TRUE(finished.wait(60000));
  QCoreApplication::processEvents();
  Results()->scrollToBottom();
  ASSERT_GT(Results()->verticalScrollBar()->value(), 0);
  Search();
  ASSERT_TRUE(finished.wait(60000));
  QCoreApplication::processEvents();
  EXPECT_EQ(Results()->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace nw::ui::testing
