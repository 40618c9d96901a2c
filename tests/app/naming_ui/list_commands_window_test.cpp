// The list menus, the pick list, the favourites list, the double-clicks and the score button on
// the real window.
#include <QClipboard>
#include <QTextBlock>

#include "app/naming/report_sources.h"
#include "engine/ui/score_report_window.h"
#include "tests/app/naming_ui/naming_fixture.h"

namespace nw::ui::testing {
namespace {

using test::gbk;

void AddRows(ReportList* list, std::initializer_list<QStringList> rows) {
  for (const QStringList& r : rows) list->Rows()->AppendRow(r);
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
  AddRows(List("超级列表框1"), {{U("王浩宇【100分】")}, {U("王浩【 92分】")}});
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
  AddRows(List("超级列表框1"), {{U("王浩宇【 92分】")}});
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
  scores["王圣诚"] = "100";
  AddRows(List("组合模式_超级列表框"), {{"1", U("王圣诚"), "", "", "", "", "", "100"}});
  Window().Pages()->setCurrentIndex(kPageCombination);
  Trigger("右键菜单", "加入列表");  // no row selected: an empty name is still offered
  Select("组合模式_超级列表框", 0);
  Trigger("右键菜单", "名字评分");
  Trigger("右键菜单", "复制此名");  // on this list it opens the report instead
  Trigger("右键菜单", "加入列表");
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"", "王圣诚"}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "增加成功");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].subject, "王圣诚【100分】");
  EXPECT_EQ(reports[1].subject, "王圣诚【100分】");

  table.open = false;
  Trigger("右键菜单", "加入列表");
  EXPECT_EQ(boxes.back().text, "增加失败");

  table.open = true;
  Trigger("右键菜单", "查看自选");
  EXPECT_EQ(Window().Pages()->currentIndex(), kPageFavourites);
  EXPECT_EQ(Rows("超级列表框3", 1), std::vector<std::string>{"王圣诚"});
  EXPECT_EQ(Rows("超级列表框3", 0), std::vector<std::string>{"0"});
  EXPECT_EQ(Rows("超级列表框3", 7), std::vector<std::string>{"88"});
}

TEST_F(NamingTest, DeletingAFavouriteDeletesTheRowsOwnRecord) {
  for (const char* n : {"", "王浩宇", "王浩宇", "李小龙", "赵云"}) table.Add(gbk(n));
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

  Trigger("右键菜单1", "删除全部");
  EXPECT_TRUE(table.records.empty());
  EXPECT_EQ(List("超级列表框3")->RowCount(), 0);
  table.Add(gbk("赵云"));  // saved again: not shown before a restart
  Trigger("右键菜单", "查看自选");
  EXPECT_EQ(List("超级列表框3")->RowCount(), 0);
}

class RealReport : public NamingTest {
 protected:
  void BeforeInstall() override {
    realReports = true;
    ScoreReportEnvironment& env = ReportEnvironment();
    env = {};
    env.openDatabase = [] { return true; };
    app::UseCalendar(env.sources);
  }
  void TearDown() override { ReportEnvironment() = {}; }
};

TEST_F(RealReport, ScoreButtonOpensTheReportForHanziOnly) {
  auto* given = Named<QLineEdit>("编辑框姓名评分");
  Window().Pages()->setCurrentIndex(kPageScore);
  given->setText("abc");
  Click("按钮名字评分");
  EXPECT_EQ(GbkToUtf8(ReportSubject()), "王abc【 80分】");
  given->clear();
  Click("按钮名字评分");
  EXPECT_EQ(GbkToUtf8(ReportSubject()), "王【 80分】");
  EXPECT_TRUE(Window().isVisible());

  scores["王浩"] = "100";
  given->setText(U("浩"));
  Click("按钮名字评分");
  EXPECT_FALSE(Window().isVisible());
  ScoreReportWindow* report = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<ScoreReportWindow*>(w); r && r->isVisible()) report = r;
  ASSERT_NE(report, nullptr);
  const QStringList lines = report->Box()->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 51);
  EXPECT_EQ(lines[0], U("王浩     总分：100"));
  EXPECT_EQ(lines[3], U("农历： 2013年05月07日09时"));  // the birth boxes as the start-up set them
  EXPECT_EQ(lines[11], U("三才： 天才5(土)    人才 5(土)    地才 2(木)"));
  report->close();
  EXPECT_TRUE(Window().isVisible());
}

}  // namespace
}  // namespace nw::ui::testing
