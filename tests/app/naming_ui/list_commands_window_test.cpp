// The list menus, the pick list, the favourites list, the double-clicks and the score button on
// the real window.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTextBlock>

#include "app/naming/database_favourites.h"
#include "app/naming/report_sources.h"
#include "app/ui/score_report_window.h"
#include "engine/chardata.h"
#include "tests/app/naming_ui/naming_fixture.h"
#include "tests/support/full_disk.h"

namespace nw::ui::testing {
namespace {

using test::gbk;

void AddRows(ReportList* list, std::initializer_list<QStringList> rows) {
  for (const QStringList& r : rows) list->Rows()->AppendRow(r);
}

// Rows of the free-names list as its view appends them: the text and, beside it, the name and score.
void AddResults(ReportList* list, std::initializer_list<std::pair<const char*, int>> rows) {
  for (const auto& [name, score] : rows) {
    const ResultRow row{gbk(name), score};
    list->Rows()->AppendRow({FromGbk(ResultRowText(row))}, ResultRowKey(row));
  }
}

// Text and colour of each line of a rich edit box.
std::vector<std::pair<std::string, QColor>> StyledLines(QTextEdit* box) {
  std::vector<std::pair<std::string, QColor>> out;
  for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
    QColor colour;
    if (!b.begin().atEnd()) colour = b.begin().fragment().charFormat().foreground().color();
    out.emplace_back(b.text().toStdString(), colour);
  }
  return out;
}

TEST_F(NamingTest, PickListTakesEachRowOnceColouredByScore) {
  AddResults(List("超级列表框1"), {{"王浩宇", 100}, {"王浩", 92}});
  Window().Pages()->setCurrentIndex(kPageNaming);
  Select("超级列表框1", 0);
  Trigger("右键菜单", "加入列表");
  Trigger("右键菜单", "加入列表");  // the same row again: nothing
  Select("超级列表框1", 1);
  Trigger("右键菜单", "加入列表");
  const auto lines = StyledLines(Named<QTextEdit>("超级编辑框1"));
  ASSERT_EQ(lines.size(), 3u);  // each line starts on a new line after the empty first one
  EXPECT_EQ(lines[1], std::make_pair(std::string("王浩宇【100分】"), QColor(255, 0, 0)));
  EXPECT_EQ(lines[2], std::make_pair(std::string("王浩【 92分】"), QColor(0, 136, 255)));
}

TEST_F(NamingTest, ResultListCommandsAndDoubleClick) {
  AddResults(List("超级列表框1"), {{"王浩宇", 92}});
  Window().Pages()->setCurrentIndex(kPageNaming);
  Trigger("右键菜单", "名字评分");  // no row selected: nothing opens
  EXPECT_TRUE(reports.empty());
  Select("超级列表框1", 0);
  Trigger("右键菜单", "名字评分");
  Trigger("右键菜单", "复制此名");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), U("王浩宇【 92分】"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "复制成功");

  DoubleClick("超级列表框1", 0);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].subject, "王浩宇【 92分】");
  EXPECT_FALSE(reports[0].modal);
  EXPECT_EQ(reports[1].subject, "王浩宇【 92分】");
  EXPECT_TRUE(reports[1].modal);
}

TEST_F(NamingTest, CombinationListCommands) {
  scores["王圣诚"] = 100;
  AddRows(List("组合模式_超级列表框"), {{"1", U("王圣诚"), "", "", "", "", "", "100"}});
  Window().Pages()->setCurrentIndex(kPageCombination);
  Trigger("右键菜单", "加入列表");  // no row selected: nothing is stored, the user is told
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请先选择一个名字");
  EXPECT_TRUE(table.Names().empty());
  Select("组合模式_超级列表框", 0);
  Trigger("右键菜单", "名字评分");
  Trigger("右键菜单", "复制此名");  // on this list it opens the report instead
  Trigger("右键菜单", "加入列表");
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"王圣诚"}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "增加成功");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].subject, "王圣诚【100分】");
  EXPECT_EQ(reports[1].subject, "王圣诚【100分】");

  table.open = false;
  Trigger("右键菜单", "加入列表");
  EXPECT_EQ(boxes.back().text, "增加失败：文件只能读取。这个名字没有收藏");

  table.open = true;
  Trigger("右键菜单", "查看自选");
  EXPECT_EQ(Window().Pages()->currentIndex(), kPageFavourites);
  EXPECT_EQ(Rows("超级列表框3", 1), std::vector<std::string>{"王圣诚"});
  EXPECT_EQ(Rows("超级列表框3", 0), std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("超级列表框3", 7), std::vector<std::string>{"88"});
}

TEST_F(NamingTest, DeletingAFavouriteDeletesTheRowsOwnRecord) {
  for (const char* n : {"", "王浩宇", "王浩宇", "李小龙", "赵云"}) EXPECT_TRUE(table.Add(gbk(n)));
  Window().Pages()->setCurrentIndex(kPageFavourites);
  ASSERT_EQ(Rows("超级列表框3", 1), (std::vector<std::string>{"王浩宇", "李小龙", "赵云"}));
  Select("超级列表框3", 1);
  Trigger("右键菜单1", "删除此名");
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"", "王浩宇", "王浩宇", "赵云"}));
  EXPECT_EQ(Rows("超级列表框3", 1), (std::vector<std::string>{"王浩宇", "赵云"}));

  Select("超级列表框3", 1);
  Trigger("右键菜单1", "查看评分");
  DoubleClick("超级列表框3", 0, 1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].subject, "赵云【 80分】");
  EXPECT_EQ(reports[1].subject, "王浩宇【 80分】");
  EXPECT_FALSE(reports[1].modal);

  // Every record of the name goes, so it cannot come back from the file.
  Select("超级列表框3", 0);
  Trigger("右键菜单1", "删除此名");
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"", "赵云"}));
  EXPECT_EQ(Rows("超级列表框3", 0), (std::vector<std::string>{"1"}));

  Trigger("右键菜单1", "删除全部");
  EXPECT_TRUE(table.records.empty());
  EXPECT_EQ(List("超级列表框3")->RowCount(), 0);
  EXPECT_TRUE(table.Add(gbk("赵云")));  // saved again: shown again
  Trigger("右键菜单", "查看自选");
  EXPECT_EQ(Rows("超级列表框3", 1), std::vector<std::string>{"赵云"});
}

TEST_F(NamingTest, FavouritesAreKeptOnceAndShownWhateverGenerationListed) {
  seen.Add(gbk("王承德"));  // listed on 宝宝取名 earlier in the session
  AddRows(List("组合模式_超级列表框"), {{"1", U("王承德")}, {"2", U("王亮明")}});
  Window().Pages()->setCurrentIndex(kPageCombination);
  for (int row : {0, 1, 1}) {
    Select("组合模式_超级列表框", row);
    Trigger("右键菜单", "加入列表");
  }
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"王承德", "王亮明"}));
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].text, "该名字已在自选列表中");
  Trigger("右键菜单", "查看自选");
  EXPECT_EQ(Rows("超级列表框3", 1), (std::vector<std::string>{"王承德", "王亮明"}));
  EXPECT_EQ(Rows("超级列表框3", 0), (std::vector<std::string>{"1", "2"}));
}

TEST_F(NamingTest, PickListOutlivesTheProgram) {
  AddResults(List("超级列表框1"), {{"王浩宇", 100}, {"王浩", 92}});
  for (int row : {0, 1, 1}) {
    Select("超级列表框1", row);
    Trigger("右键菜单", "加入列表");
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "选名列表里已有此名");

  // The next run, in the same data folder, shows the same rows in the same colours.
  Harness next;
  std::filesystem::copy_file(dir.path() / "data" / "picklist.txt", next.dir.path() / "data" / "picklist.txt");
  SeenNameSet nextSeen;
  SeededRandom nextRandom{1};
  NamingServices s;
  s.seen = &nextSeen;
  s.random = &nextRandom;
  InstallNamingFeatures(next.Window(), std::move(s));
  auto* box = next.Find<QTextEdit>("超级编辑框1");
  const auto lines = StyledLines(box);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], std::make_pair(std::string("王浩宇【100分】"), QColor(255, 0, 0)));
  EXPECT_EQ(lines[2], std::make_pair(std::string("王浩【 92分】"), QColor(0, 136, 255)));
  EXPECT_FALSE(PickListLine(ResultRow{gbk("王浩"), 92}, nextSeen));  // picked already
}

// The program's own database (a copy of the built one), calendar and score.
class RealDatabase : public NamingTest {
 protected:
  void BeforeInstall() override {
    const char* built = std::getenv("NW_DATABASE_FILE");
    ASSERT_NE(built, nullptr);
    std::filesystem::copy_file(built, dir.path() / "data" / "data.dll");
    naming = std::make_unique<app::NamingContext>(dir.path() / "data" / "data.dll");
    context.services.openDatabase = [this](const std::filesystem::path& file) {
      return naming->Database().Open(file, "");
    };
    favourites = &naming->Favourites();
    realScores = true;
    realReports = true;
    report.openDatabase = [this] { return naming->OpenDatabase().ok(); };
    report.sources = naming->ReportSources();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ScoreReportWindow*>(w)) w->close();
  }
  std::string ScoreName(const std::string& name) const { return std::to_string(naming->Score(name)); }
  ScoreReportWindow* OpenReport() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<ScoreReportWindow*>(w); r && r->isVisible()) return r;
    return nullptr;
  }
  QStringList ReportLines() {
    ScoreReportWindow* r = OpenReport();
    return r ? r->Box()->toPlainText().split('\n') : QStringList();
  }
  void SetBirth(std::initializer_list<const char*> texts) {
    const char* boxes[] = {"组合框年1", "组合框月1", "组合框日1", "组合框时1", "组合框分1"};
    int i = 0;
    for (const char* t : texts) Named<QComboBox>(boxes[i++])->setEditText(U(t));
  }
  std::vector<std::string> NamesOnDisk() {
    db::Connection fresh;
    EXPECT_TRUE(fresh.Open(dir.path() / "data" / "data.dll", ""));
    std::vector<std::vector<std::string>> rows;
    EXPECT_TRUE(fresh.Query("select name from mz order by id", rows));
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(GbkToUtf8(r.at(0)));
    return out;
  }
};

// The disk under the user's database fills up while the program runs.
class FullDiskDatabase : public RealDatabase {
 protected:
  test::FullDisk disk;  // made before the window opens the database, so it writes through it
};

TEST_F(FullDiskDatabase, AFavouriteTheDiskRefusesIsToldWithItsReasonAndNothingIsLost) {
  AddRows(List("组合模式_超级列表框"), {{"1", U("王厚杰")}, {"2", U("李小龙")}});
  Window().Pages()->setCurrentIndex(kPageCombination);
  Select("组合模式_超级列表框", 0);
  Trigger("右键菜单", "加入列表");
  ASSERT_EQ(NamesOnDisk(), (std::vector<std::string>{"王厚杰"}));

  disk.Fill();
  Select("组合模式_超级列表框", 1);
  Trigger("右键菜单", "加入列表");
  EXPECT_EQ(boxes.back().text, "增加失败：磁盘已满。这个名字没有收藏");
  Trigger("右键菜单", "查看自选");
  Select("超级列表框3", 0);
  Trigger("右键菜单1", "删除全部");
  EXPECT_EQ(boxes.back().text, "删除失败：磁盘已满");
  EXPECT_EQ(Rows("超级列表框3", 1), (std::vector<std::string>{"王厚杰"}));
  // The refused writes were rolled back whole: the stored name is there, no journal is left.
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"王厚杰"}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "data.dll-journal"));

  disk.Free();
  Window().Pages()->setCurrentIndex(kPageCombination);
  Select("组合模式_超级列表框", 1);
  Trigger("右键菜单", "加入列表");
  EXPECT_EQ(boxes.back().text, "增加成功");
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"王厚杰", "李小龙"}));
}

TEST_F(RealDatabase, ScoreButtonReportOfTheWorkedExample) {
  auto* given = Named<QLineEdit>("编辑框姓名评分");
  Window().Pages()->setCurrentIndex(kPageScore);
  given->setText("abc");  // not a Chinese character: nothing opens
  Click("按钮名字评分");
  EXPECT_EQ(OpenReport(), nullptr);
  given->clear();
  Click("按钮名字评分");
  EXPECT_EQ(OpenReport(), nullptr);
  EXPECT_TRUE(Window().isVisible());

  SetBirth({"2012", "05", "12", "12", "12"});
  given->setText(U("浩"));
  Click("按钮名字评分");
  EXPECT_FALSE(Window().isVisible());
  const QStringList lines = ReportLines();
  ASSERT_GE(lines.size(), 51);
  ASSERT_EQ(ScoreName(gbk("王浩")), "86");
  const QStringList expected = {
      U("王浩     总分： 86"),
      U("----------------------基本信息--------------------------------"),
      U("王(wang) 浩(hao)"),
      U("公历： 2012年05月12日12时  农历： 2012年04月22日"),
      U("属相： 龙"),
      U("四柱： 壬辰年，乙巳月，癸酉日，戊午时"),
      U("八字： 壬辰，乙巳，癸酉，戊午"),
      U("五行： 水,土,木,火,水,金,土,火,"),
      U("五行个数： 金：1个  木：1个  水：2个  火：2个  土：2个            五行缺："),
      U("纳音： 长流水  佛灯火  剑锋金  天上火"),
      U("五格： 天格5(土)   人格15(土)   地格12(木)   总格15(土)   外格 2(木)"),
      U("三才： 天才5(土)    人才 5(土)    地才 2(木)"),
      U("名字五行属性：王(土)  浩(水)"),
      U("字义： 浩  水势盛大，引申为广大、正大（great, numerous, vast, abundant）"),
      "",
      U("----------------------五格释义--------------------------------"),
      "",
      U("天格：乃祖先留下来的，其数理对人影响不大。"),
      "",
      U("第5数理:和顺圆满之数 (大吉)"),
      U("基业：家业兴旺，家庭和睦"),
  };
  EXPECT_EQ(lines.mid(0, expected.size()), expected);
  // Then the last section: 名字出处 (no lookup here) and 谐音提示, six lines.
  // The method's 喜用神 (身弱), not the missing elements: none are missing here.
  EXPECT_EQ(lines[lines.size() - 7], U("此八字喜用神为:金  水  （身弱，喜印、比劫）"));
  EXPECT_EQ(lines.back(), U("未发现不雅谐音"));
  OpenReport()->close();
  EXPECT_TRUE(Window().isVisible());
}

TEST_F(RealDatabase, DoubleClickOnAResultRowOpensTheReportModally) {
  AddResults(List("超级列表框1"), {{"王厚杰", 100}});
  QString title, first;
  bool mainHidden = false;
  // Looks for the modal report until it shows, then reads and closes it.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* report = qobject_cast<ScoreReportWindow*>(QApplication::activeModalWidget());
    if (!report) return;
    watch.stop();
    title = report->windowTitle();
    first = report->Box()->toPlainText().section('\n', 0, 0);
    mainHidden = !Window().isVisible();
    report->close();
  });
  watch.start(20);
  DoubleClick("超级列表框1", 0);  // returns when the modal report is closed
  EXPECT_EQ(title, U("名字评分"));
  EXPECT_EQ(first, U("王厚杰     总分：100"));
  EXPECT_TRUE(mainHidden);
  EXPECT_TRUE(Window().isVisible());
}

TEST_F(RealDatabase, FavouritesKeptInTheFileAndTheirReports) {
  // The start-up birth boxes (2013-05-07 09 时) give a chart without 木 and 土.
  scores.clear();
  AddRows(List("组合模式_超级列表框"), {{"1", U("王厚杰")}, {"2", U("李小龙")}, {"3", U("王浩宇")}});
  Window().Pages()->setCurrentIndex(kPageCombination);
  for (int row : {0, 1, 2, 1}) {
    Select("组合模式_超级列表框", row);
    Trigger("右键菜单", "加入列表");
  }
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"王厚杰", "李小龙", "王浩宇"}));
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, "增加成功");
  EXPECT_EQ(boxes[3].text, "该名字已在自选列表中");
  // A file written before names were kept once may hold one twice.
  ASSERT_TRUE(naming->Favourites().Add(gbk("王浩宇")));

  Trigger("右键菜单", "查看自选");
  EXPECT_EQ(Rows("超级列表框3", 1), (std::vector<std::string>{"王厚杰", "李小龙", "王浩宇"}));
  ASSERT_EQ(ScoreName(gbk("王厚杰")), "100");
  EXPECT_EQ(Rows("超级列表框3", 7),
            (std::vector<std::string>{"100", ScoreName(gbk("李小龙")), ScoreName(gbk("王浩宇"))}));
  EXPECT_EQ(Rows("超级列表框3", 3)[2], GbkToUtf8(NameElementsText(gbk("王浩宇"))));
  EXPECT_EQ(Rows("超级列表框3", 2)[2], "wang hao yu ");

  // Deleting the name deletes both its records, so it stays deleted after a restart.
  Select("超级列表框3", 2);
  Trigger("右键菜单1", "删除此名");
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"王厚杰", "李小龙"}));
  EXPECT_EQ(Rows("超级列表框3", 1), (std::vector<std::string>{"王厚杰", "李小龙"}));

  DoubleClick("超级列表框3", 0, 1);
  const QStringList lines = ReportLines();
  ASSERT_GE(lines.size(), 51);
  EXPECT_EQ(lines[0], U("王厚杰     总分：100"));
  EXPECT_EQ(lines[2], U("王(wang)  厚(hou) 杰(jie)"));
  EXPECT_EQ(lines[5], U("四柱： 癸巳年，丁巳月，癸酉日，丁巳时"));
  EXPECT_EQ(lines[8],
            U("五行个数： 金：1个  木：0个  水：2个  火：5个  土：0个            五行缺：木  土  "));
  // Then the last section: 名字出处 (no lookup here) and 谐音提示, six lines.
  EXPECT_EQ(lines[lines.size() - 7], U("此八字喜用神为:金  水  （身弱，喜印、比劫）"));  // 缺 木 土
  EXPECT_EQ(lines.back(), U("未发现不雅谐音"));
  OpenReport()->close();

  Trigger("右键菜单1", "删除全部");
  EXPECT_TRUE(NamesOnDisk().empty());
  EXPECT_EQ(List("超级列表框3")->RowCount(), 0);
}

TEST_F(NamingTest, AddingWithNoNameChosenStoresNothing) {
  for (int tab : {kPageNaming, kPageCombination, kPagePoetry}) {
    SCOPED_TRACE(tab);
    boxes.clear();
    Window().Pages()->setCurrentIndex(tab);
    Trigger("右键菜单", "加入列表");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "请先选择一个名字");
  }
  EXPECT_TRUE(table.Names().empty());
  EXPECT_TRUE(Named<QTextEdit>("超级编辑框1")->toPlainText().isEmpty());
}

// What 生成 and the score button refuse, and the note that says why.
TEST_F(NamingTest, SurnamesTheEngineCannotScoreAreRefusedBesideTheBox) {
  auto* surname = Named<QLineEdit>("编辑框_姓1");
  auto* note = Named<QLabel>("标签_输入提示");
  auto* given = Named<QLineEdit>("编辑框姓名评分");
  given->setText(U("浩"));
  struct Case {
    const char* surname;
    const char* note;
  } cases[] = {{"Smith", "姓氏须为一到两个汉字"},
               {"123", "姓氏须为一到两个汉字"},
               {"司马相", "姓氏须为一到两个汉字"},
               {"", "请先输入姓氏"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surname);
    surname->setText(U(c.surname));
    Window().Pages()->setCurrentIndex(kPageNaming);
    Generate();
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(Caption(), "生成");
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), U(c.note));
    surname->setText(U("王"));  // a usable surname takes the note away
    EXPECT_TRUE(note->isHidden());
    surname->setText(U(c.surname));
    Window().Pages()->setCurrentIndex(kPageScore);
    Click("按钮名字评分");
    EXPECT_EQ(note->text(), U(c.note));
    Window().Pages()->setCurrentIndex(kPageCombination);
    Generate();
    EXPECT_TRUE(dispatched.empty());
  }
  EXPECT_TRUE(reports.empty());

  surname->setText(U("欧阳"));
  Window().Pages()->setCurrentIndex(kPageNaming);
  Generate();
  EXPECT_FALSE(running.empty());
  EXPECT_TRUE(note->isHidden());
}

TEST_F(NamingTest, AThresholdNoScoreCanPassIsRefused) {
  auto* note = Named<QLabel>("标签_输入提示");
  Named<QCheckBox>("选择框自定义分数")->setChecked(true);
  for (const char* t : {"100", "120"}) {
    Named<QLineEdit>("编辑框分数")->setText(U(t));
    Generate();
    EXPECT_TRUE(running.empty()) << t;
    EXPECT_EQ(Caption(), "生成");
    EXPECT_EQ(note->text(), U("评分最高100分，请设一个小于100的分数"));
  }
  Named<QLineEdit>("编辑框分数")->setText(U("abc"));
  Generate();
  EXPECT_TRUE(running.empty());
  EXPECT_EQ(note->text(), U("分数须为0到99之间的数字"));
  Named<QLineEdit>("编辑框分数")->setText(U("99"));
  Generate();
  EXPECT_FALSE(running.empty());
  EXPECT_TRUE(note->isHidden());
}

TEST_F(NamingTest, AReportIsNotOpenedForAnImpossibleBirthDate) {
  AddResults(List("超级列表框1"), {{"王浩宇", 92}});
  Select("超级列表框1", 0);
  Named<QComboBox>("组合框月1")->setEditText(QStringLiteral("02"));
  Named<QComboBox>("组合框日1")->setEditText(QStringLiteral("30"));
  Trigger("右键菜单", "名字评分");
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(Named<QLabel>("标签_输入提示")->text().left(8), U("没有这个出生时间"));
  Named<QComboBox>("组合框日1")->setEditText(QStringLiteral("28"));
  Trigger("右键菜单", "名字评分");
  EXPECT_EQ(reports.size(), 1u);
}

// The lost-input case: a birth date set before the surname is typed is the one reported, and
// it is there again on the next run.
TEST_F(RealDatabase, TheBirthDateSetBeforeTheSurnameIsReportedAndKept) {
  SetBirth({"2012", "06", "01", "08", "00"});
  auto* surname = Named<QLineEdit>("编辑框_姓1");
  surname->clear();
  QInputMethodEvent typed;  // typed through the input method, as Hanzi are
  typed.setCommitString(U("李"));
  QApplication::sendEvent(surname, &typed);
  Window().Pages()->setCurrentIndex(kPageScore);
  Named<QLineEdit>("编辑框姓名评分")->setText(U("浩"));
  Click("按钮名字评分");
  const QStringList lines = ReportLines();
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0].left(2), U("李浩"));
  EXPECT_EQ(lines[3], U("公历： 2012年06月01日08时  农历： 2012年闰04月12日"));
  OpenReport()->close();

  // The next run.
  Harness next;
  std::filesystem::copy_file(dir.path() / "data" / "setsoft.ini", next.dir.path() / "data" / "setsoft.ini");
  next.Start();
  const char* shown[] = {"2012", "06", "01", "08", "00"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(next.Find<QComboBox>(control::kBirthBoxes[i])->currentText(), U(shown[i])) << i;
  EXPECT_EQ(next.Find<QLineEdit>("编辑框_姓1")->text(), U("李"));
}

TEST_F(NamingTest, KeepSelectedOnThePoetryPageKeepsTheChosenNames) {
  EXPECT_TRUE(table.Add(gbk("王清风")));
  AddRows(List("超级列表框诗词模式"),
          {{"1", U("王明月")}, {"2", U("王清风")}, {"3", U("王松间")}, {"4", U("王石上")}});
  Window().Pages()->setCurrentIndex(kPagePoetry);
  Click("按钮3");  // nothing chosen
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请先选择一个名字");
  ReportList* list = List("超级列表框诗词模式");
  for (int row : {0, 1, 3})
    list->selectionModel()->select(list->Rows()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Click("按钮3");
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"王清风", "王明月", "王石上"}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "收藏了 2 个名字，1 个已在自选列表中");
}

}  // namespace
}  // namespace nw::ui::testing
