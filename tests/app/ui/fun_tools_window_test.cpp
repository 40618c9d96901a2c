// BirthChartWindow from the toolbar, and the 生男生女 and 2012年生肖运程 pages.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "tests/app/ui/workbench_fixture.h"
#include "app/ui/tools/birth_chart_window.h"
#include "app/ui/tools/fun_tables.h"

namespace nw::ui::testing {
namespace {

class FunToolsTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    InstallFunTools(Window());
    ASSERT_TRUE(Start().run);
  }

  void SetBirth(const char* year, const char* month, const char* day, const char* hour,
                const char* minute = "00") {
    const std::pair<const char*, const char*> boxes[] = {{"组合框年1", year},
                                                         {"组合框月1", month},
                                                         {"组合框日1", day},
                                                         {"组合框时1", hour},
                                                         {"组合框分1", minute}};
    for (auto [name, text] : boxes) Find<QComboBox>(name)->setEditText(U(text));
  }

  // Presses the toolbar's 生辰八字 window button and waits for the analysis.
  BirthChartWindow* OpenChart() {
    const QList<BirthChartWindow*> before = Window().findChildren<BirthChartWindow*>();
    Window().ToolbarAction(kToolBirthChartWindow)->trigger();
    BirthChartWindow* chart = nullptr;
    for (BirthChartWindow* w : Window().findChildren<BirthChartWindow*>())
      if (!before.contains(w)) chart = w;
    if (!chart) return nullptr;
    QSignalSpy done(chart, &BirthChartWindow::analysed);
    if (!done.wait(10000)) return nullptr;
    return chart;
  }

  QStringList Rows(QListWidget* list) {
    QStringList rows;
    for (int r = 0; r < list->count(); ++r) rows.append(list->item(r)->text());
    return rows;
  }
};

TEST_F(FunToolsTest, BirthChartWindowOpensOverTheMainWindowAndClosesOnEscape) {
  Window().setGeometry(120, 90, 600, 440);  // room around it on the test screen
  QApplication::processEvents();
  BirthChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_LE((chart->frameGeometry().center() - Window().frameGeometry().center()).manhattanLength(), 40);
  QPointer<BirthChartWindow> alive(chart);
  chart->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
  QTest::keyClick(chart, Qt::Key_Escape);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST_F(FunToolsTest, BirthChartWindowShowsTheLayoutDefaults) {
  SetBirth("2012", "05", "12", "12");  // start-up put the fake clock's date there
  BirthChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->size(), QSize(430, 301));
  EXPECT_EQ(chart->windowTitle(), U("生辰八字"));
  EXPECT_EQ(chart->findChild<QGroupBox*>(U("分组框2"))->title(), U("五行分析"));
  EXPECT_EQ(chart->findChild<QGroupBox*>(U("分组框3"))->title(), U("姓名分析"));
  EXPECT_EQ(chart->findChild<QPlainTextEdit*>(U("编辑框_分析"))->size(), QSize(296, 96));
  EXPECT_EQ(chart->findChild<QListWidget*>(U("列表框_五行"))->size(), QSize(96, 96));
  EXPECT_EQ(chart->findChild<QLabel*>(U("标签_五行"))->size(), QSize(392, 20));
  EXPECT_EQ(chart->findChild<QPlainTextEdit*>(U("编辑框_姓"))->size(), QSize(392, 80));

  EXPECT_EQ(chart->findChild<QPlainTextEdit*>(U("编辑框_分析"))->toPlainText(),
            U("\n公历日期:2012年05月12日 12时\n农历日期:2012年4月22日 12时\n\n八字四柱:壬辰 乙巳 癸酉 戊午\n"
              "八字五行:水,土,木,火,水,金,土,火,"));
  auto* list = chart->findChild<QListWidget*>(U("列表框_五行"));
  EXPECT_EQ(Rows(list), (QStringList{U("--------"), U("【金】1"), U("【木】1"), U("【水】2"), U("【火】2"),
                                     U("【土】2"), U("--------")}));
  EXPECT_TRUE(list->selectedItems().isEmpty());
  // The seven rows show whole in the 96-pixel box.
  EXPECT_LE(list->visualItemRect(list->item(6)).bottom(), list->viewport()->height());
  auto* label = chart->findChild<QLabel*>(U("标签_五行"));
  EXPECT_TRUE(label->isHidden());
  EXPECT_EQ(label->text(), U("五行缺："));
  EXPECT_TRUE(chart->findChild<QPlainTextEdit*>(U("编辑框_姓"))
                  ->toPlainText()
                  .startsWith(U("\n壬辰年，属相(生肖)：龙\n")));
  chart->close();
}

TEST_F(FunToolsTest, BirthChartWindowUsesTheBirthMinute) {
  SetBirth("2024", "02", "04", "16", "35");  // after 立春 at 16:27
  BirthChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  const QString text = chart->findChild<QPlainTextEdit*>(U("编辑框_分析"))->toPlainText();
  EXPECT_TRUE(text.contains(U("16时35分"))) << text.toStdString();
  EXPECT_TRUE(text.contains(U("八字四柱:甲辰 丙寅 "))) << text.toStdString();
  chart->close();
}

TEST_F(FunToolsTest, BirthChartWindowMissingElementsAndOutOfRange) {
  SetBirth("2012", "03", "15", "05");  // 壬辰 癸卯 乙亥 己卯
  BirthChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  auto* label = chart->findChild<QLabel*>(U("标签_五行"));
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), U("五行缺： 金 火"));
  auto* list = chart->findChild<QListWidget*>(U("列表框_五行"));
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->row(list->selectedItems().first()), 4);

  // A birth the calendar cannot chart says so in the analysis box.
  SetBirth("1900", "06", "01", "12");
  BirthChartWindow* old = OpenChart();
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(
      old->findChild<QPlainTextEdit*>(U("编辑框_分析"))->toPlainText().contains(U("不在万年历的范围")));
  EXPECT_TRUE(old->findChild<QLabel*>(U("标签_五行"))->isHidden());
  EXPECT_EQ(old->findChild<QListWidget*>(U("列表框_五行"))->count(), 7);
}

TEST_F(FunToolsTest, BoyOrGirlListsFilledOnceAndTheLookup) {
  auto* pages = Find<QTabWidget>("高级选择夹2");
  for (int visit = 0; visit < 3; ++visit) {
    pages->setCurrentIndex(3);
    pages->setCurrentIndex(2);
  }
  EXPECT_EQ(Find<QComboBox>("组合框生男生女月")->count(), 12);
  EXPECT_EQ(Find<QComboBox>("组合框生男生女岁数")->count(), 28);
  EXPECT_EQ(Find<QComboBox>("组合框生男生女岁数1")->count(), 28);
  EXPECT_EQ(Find<QComboBox>("组合框生男生女岁数1")->currentText(), U("22"));  // the shown texts stay
  EXPECT_EQ(Find<QComboBox>("组合框生男生女月")->currentText(), U("1"));

  auto* age = Find<QComboBox>("组合框生男生女岁数1");
  auto* result = Find<QPlainTextEdit>("编辑框生男生女查询结果");
  age->setEditText(U("21"));
  Find<QComboBox>("组合框生男生女男女")->setEditText(U("小王子"));
  QTest::mouseClick(Find<QPushButton>("按钮开始想要男女推算"), Qt::LeftButton);
  EXPECT_EQ(result->toPlainText(), U("亲爱的网友,你好\n您如果想生个小王子，那么建议您在农历 今年 ：一月   "
                                     "明年：二月 三月 五月 八月  怀孕的话机会比较大！"));
  for (const char* typed : {"99", "abc"}) {
    age->setEditText(U(typed));
    Find<QLineEdit>("编辑框生男生女名字1")->setText(U("小芳"));
    QTest::mouseClick(Find<QPushButton>("按钮开始想要男女推算"), Qt::LeftButton);
    EXPECT_EQ(result->toPlainText(), U("亲爱的小芳,你好\n表中只有18到45岁的年龄：请选择年龄，并选择小王子或小公主。"))
        << typed;
  }
}

TEST_F(FunToolsTest, ZodiacArticleOnlyWhenAnItemIsChosen) {
  auto* combo = Find<QComboBox>("组合框生肖人士运程");
  auto* article = Find<QPlainTextEdit>("编辑框龙年总体运势");
  // The page opens with the article of the item it shows.
  EXPECT_TRUE(article->toPlainText().startsWith(U("属鼠的人2012年龙年总体运势\n")))
      << article->toPlainText().left(20).toStdString();
  const QString opened = article->toPlainText();
  combo->setEditText(U("生肖狗的2012年的运程 "));  // typed, not chosen
  EXPECT_EQ(article->toPlainText(), opened);
  emit combo->textActivated(combo->itemText(10));
  EXPECT_TRUE(article->toPlainText().startsWith(U("属狗的人2012年总体运势\n\n断言：")));
  emit combo->textActivated(combo->itemText(0));
  EXPECT_TRUE(article->toPlainText().startsWith(U("属鼠的人2012年龙年总体运势\n")));
  EXPECT_TRUE(article->isReadOnly());
}

}  // namespace
}  // namespace nw::ui::testing
