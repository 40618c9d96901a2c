// Free generation on the real window: that the buttons, boxes and timers reach the controller
// (Generate/Pause/Continue/Stop, the threshold, SeenNames from the favourites, the five-element
// restriction and the fixed character, the dispatch by page). The rules themselves are tested
// on the controller with a fake view (tests/generation/free_generation_test.cpp).
#include <QLabel>
#include <set>

#include "engine/chardata.h"
#include "engine/naming_chars.h"
#include "generation/pools.h"
#include "tests/app/naming_ui/naming_fixture.h"
#include "tests/generation/scripted_random.h"

namespace nw::ui::testing {
namespace {

using test::gbk;

// The characters of a UTF-8 text (three bytes each here).
std::vector<std::string> Chars(const std::string& utf8) {
  std::vector<std::string> out;
  const QString q = QString::fromStdString(utf8);
  for (QChar c : q) out.push_back(QString(c).toStdString());
  return out;
}

std::string NameOf(const std::string& row) { return row.substr(0, row.find("【")); }

TEST_F(NamingTest, GenerateRunsPausesContinuesAndStopKeepsTheRows) {
  ForgetSurname();
  Generate();
  EXPECT_EQ(Caption(), "暂停");
  EXPECT_EQ(running, (std::set<std::string>{"时钟取3个字男名字"}));
  EXPECT_FALSE(Window().Pages()->isTabVisible(kPageIntro));
  EXPECT_NE(Settings().find("编辑框_姓1=王"), std::string::npos);

  Fire("时钟取3个字男名字", 5);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  for (const auto& r : rows) {
    EXPECT_EQ(r.rfind("王", 0), 0u) << r;
    EXPECT_EQ(Chars(NameOf(r)).size(), 3u) << r;
    EXPECT_NE(r.find("【 80分】"), std::string::npos) << r;
  }

  Generate();
  EXPECT_EQ(Caption(), "继续");
  EXPECT_TRUE(running.empty());
  Generate();
  EXPECT_EQ(Caption(), "暂停");
  EXPECT_EQ(running.size(), 1u);
  Fire("时钟取3个字男名字", 2);
  EXPECT_EQ(Rows().size(), 7u);  // Continue keeps the rows and goes on

  Named<QRadioButton>("单选框选择女")->setChecked(true);
  Named<QComboBox>("组合框设置名字个数")->setCurrentIndex(0);  // 二字
  Click("按钮停止");
  NoteTimers();
  EXPECT_TRUE(running.empty());
  EXPECT_EQ(Caption(), "生成");
  EXPECT_EQ(Rows().size(), 7u);

  Generate();  // a new run under the new selection clears the list
  EXPECT_EQ(running, (std::set<std::string>{"时钟取2个字女名字"}));
  EXPECT_TRUE(Rows().empty());
}

TEST_F(NamingTest, TheTimersTickOnTheirOwn) {
  Click("按钮生成");
  QTRY_VERIFY_WITH_TIMEOUT(List("超级列表框1")->RowCount() >= 3, 10000);
  Click("按钮停止");
  const int rows = List("超级列表框1")->RowCount();
  for (const char* t : kTimers) EXPECT_FALSE(Named<QTimer>(t)->isActive()) << t;
  QCoreApplication::processEvents();
  EXPECT_EQ(List("超级列表框1")->RowCount(), rows);
}

TEST_F(NamingTest, EmptySurnameMovesTheFocusAndSaysWhy) {
  Named<QLineEdit>("编辑框_姓1")->clear();
  Named<QPushButton>("按钮生成")->setFocus();
  Generate();
  EXPECT_TRUE(running.empty());
  EXPECT_EQ(Caption(), "生成");
  EXPECT_EQ(Window().focusWidget(), Named<QLineEdit>("编辑框_姓1"));
  EXPECT_EQ(Named<QLabel>("标签_输入提示")->text(), U("请先输入姓氏"));
  EXPECT_TRUE(boxes.empty());
}

// The rules (at or below the threshold is dropped, two-character names may repeat) are the
// controller's, tested with a fake view; here only that the boxes reach it.
TEST_F(NamingTest, TheThresholdBoxesReachTheController) {
  Named<QComboBox>("组合框设置名字个数")->setCurrentIndex(0);  // 二字
  Named<QCheckBox>("选择框自定义分数")->setChecked(true);
  Named<QLineEdit>("编辑框分数")->setText("91");
  scoreOf = [](const std::string&) { return 91; };
  Generate();
  Fire("时钟取2个字男名字", 20);
  EXPECT_TRUE(Rows().empty());  // 91 is not above 91
  Named<QLineEdit>("编辑框分数")->setText("90");
  Fire("时钟取2个字男名字", 20);
  EXPECT_EQ(Rows().size(), 20u);
  Named<QCheckBox>("选择框自定义分数")->setChecked(false);
  scoreOf = [](const std::string&) { return 10; };
  Fire("时钟取2个字男名字", 5);
  EXPECT_EQ(Rows().size(), 25u);
}

// How many given-name characters of the listed names (after the surname 王) the naming table
// marks 不宜.
int UnsuitableInRows(const std::vector<std::string>& rows) {
  int n = 0;
  for (const auto& row : rows) {
    const auto chars = Chars(NameOf(row));
    for (std::size_t i = 1; i < chars.size(); ++i) n += IsUnsuitableForName(Utf8ToGbk(chars[i]));
  }
  return n;
}

TEST_F(NamingTest, ShowAllCharactersReachesTheGeneratorAndIsKept) {
  QCheckBox* showAll = Window().Widgets().naming.showAllCharacters;
  ASSERT_NE(showAll, nullptr);
  EXPECT_FALSE(showAll->isChecked());  // nothing kept: the 不宜 characters stay out
  Named<QComboBox>("组合框设置名字个数")->setCurrentIndex(0);  // 二字
  Generate();
  Fire("时钟取2个字男名字", 1500);
  EXPECT_GT(Rows().size(), 1000u);
  EXPECT_EQ(UnsuitableInRows(Rows()), 0);

  showAll->setChecked(true);
  EXPECT_NE(Settings().find("[设置]\r\n显示全部用字=1"), std::string::npos) << Settings();
  Fire("时钟取2个字男名字", 1500);
  EXPECT_GT(UnsuitableInRows(Rows()), 0);
  showAll->setChecked(false);
  EXPECT_NE(Settings().find("显示全部用字=0"), std::string::npos) << Settings();
}

class ShowAllKept : public NamingTest {
 protected:
  void BeforeInstall() override {
    std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary | std::ios::app)
        << gbk("[设置]\r\n显示全部用字=1\r\n");
  }
};

TEST_F(ShowAllKept, TheCheckBoxStartsAsKept) {
  EXPECT_TRUE(Window().Widgets().naming.showAllCharacters->isChecked());
}

class ScriptedDraws : public NamingTest {
 protected:
  void BeforeInstall() override {
    random = &script;
    // A favourite saved in an earlier run; loading the list at start-up marks it seen.
    EXPECT_TRUE(table.Add(gbk("王") + BoysPool().substr(2, 4)));
  }
  test::ScriptedRandom script;
};

TEST_F(ScriptedDraws, ThreeCharacterNamesNeverTwiceNorWhatTheFavouritesHold) {
  const std::string b2 = GbkToUtf8(BoysPool().substr(2, 2)), b3 = GbkToUtf8(BoysPool().substr(4, 2));
  ASSERT_EQ(Rows("超级列表框3", 1), std::vector<std::string>{"王" + b2 + b3});
  Generate();
  // r = 2 and r = 4 reach the pool's second and third characters.
  for (int r : {2, 2, 2, 4, 2, 2, 4, 4}) script.Push(r);
  Fire("时钟取3个字男名字", 4);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"王" + b2 + b2 + "【 80分】", "王" + b3 + b3 + "【 80分】"}));
  Click("按钮停止");
  Generate();  // a new run: the list starts empty, the names stay seen
  for (int r : {2, 2, 4, 2}) script.Push(r);
  Fire("时钟取3个字男名字", 2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"王" + b3 + b2 + "【 80分】"}));
}

TEST_F(NamingTest, ElementRestrictionAndFixedCharacterAreHonoured) {
  auto* wood = Named<QRadioButton>("单选框木1");
  EXPECT_FALSE(wood->isEnabled());
  Click("选择框第二个字");
  EXPECT_TRUE(wood->isEnabled());
  wood->setChecked(true);
  Click("选择框第四个字");  // read by nothing
  Named<QRadioButton>("单选框金3")->setChecked(true);

  Generate();
  const QString woodSet = Named<QPlainTextEdit>("编辑框木")->toPlainText();
  ASSERT_FALSE(woodSet.isEmpty());
  for (QChar c : woodSet) EXPECT_EQ(GbkToUtf8(CharElement(ToGbk(QString(c)))), "木");

  Fire("时钟取3个字男名字", 200);
  for (const auto& row : Rows()) {
    const auto chars = Chars(NameOf(row));
    ASSERT_EQ(chars.size(), 3u) << row;
    EXPECT_TRUE(woodSet.contains(QString::fromStdString(chars[1]))) << row;
  }

  Generate();  // pause: the sets are filled again
  EXPECT_EQ(Named<QPlainTextEdit>("编辑框木")->toPlainText(), woodSet + woodSet);

  Click("按钮停止");
  Click("选择框第二个字");
  EXPECT_FALSE(wood->isEnabled());
  auto* fixedPosition = Named<QComboBox>("组合框名字限定字位数");
  EXPECT_FALSE(fixedPosition->isEnabled());
  Click("选择框自定义名字");
  EXPECT_TRUE(fixedPosition->isEnabled());
  EXPECT_TRUE(Named<QLineEdit>("编辑框限定字")->isEnabled());
  fixedPosition->setCurrentIndex(1);  // "3"
  Generate();
  Fire("时钟取3个字男名字", 50);
  ASSERT_FALSE(Rows().empty());
  for (const auto& row : Rows()) {
    const auto chars = Chars(NameOf(row));
    ASSERT_EQ(chars.size(), 3u) << row;
    EXPECT_EQ(chars[0], "王");
    EXPECT_EQ(chars[2], "玉") << row;
  }
}

TEST_F(NamingTest, TabChangeLeavesTheStreamRunningAndTheCaptionComesBackWithIt) {
  Generate();
  Window().Pages()->setCurrentIndex(kPageCombination);
  EXPECT_EQ(Caption(), "生成");  // here it starts combination mode
  EXPECT_TRUE(Named<QTimer>("时钟取3个字男名字")->isActive());
  Fire("时钟取3个字男名字", 2);
  EXPECT_EQ(Rows().size(), 2u);
  Window().Pages()->setCurrentIndex(kPageNaming);
  EXPECT_EQ(Caption(), "暂停");  // names still arrive: the button pauses them
  Click("按钮生成");
  EXPECT_FALSE(Named<QTimer>("时钟取3个字男名字")->isActive());
  EXPECT_EQ(Caption(), "继续");
  Window().Pages()->setCurrentIndex(kPageCombination);
  Window().Pages()->setCurrentIndex(kPageNaming);
  EXPECT_EQ(Caption(), "继续");
  Click("按钮停止");
  Window().Pages()->setCurrentIndex(kPageCombination);
  Window().Pages()->setCurrentIndex(kPageNaming);
  EXPECT_EQ(Caption(), "生成");
}

TEST_F(NamingTest, GenerateOnOtherPagesDispatches) {
  struct Case {
    int page;
    const char* poem;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{kPageCombination, "", {"combination"}}, Case{kPageEnglish, "", {"english"}},
                        Case{kPagePoetry, "", {}}, Case{kPagePoetry, "床前明月光", {"poetry"}},
                        Case{kPageNickname, "", {"nicknames"}}, Case{kPageScore, "", {}}}) {
    dispatched.clear();
    Window().Pages()->setTabVisible(kPageIntro, true);
    Named<QPlainTextEdit>("编辑框诗内容")->setPlainText(U(c.poem));
    Window().Pages()->setCurrentIndex(c.page);
    Named<QLineEdit>("编辑框_姓1")->setText(U("李"));
    ForgetSurname();
    Generate();
    EXPECT_EQ(dispatched, c.calls) << c.page;
    EXPECT_TRUE(running.empty());
    EXPECT_FALSE(Window().Pages()->isTabVisible(kPageIntro));
    EXPECT_NE(Settings().find("编辑框_姓1=李"), std::string::npos);
    Named<QLineEdit>("编辑框_姓1")->setText(U("王"));
  }
}

// At start-up the intro page is current; hiding it must not leave a neighbouring mode selected
// and started.
TEST_F(NamingTest, GenerateOnTheIntroPageStartsNothingAndShowsTheNamingPage) {
  Window().Pages()->setCurrentIndex(kPageIntro);
  ASSERT_EQ(Window().Pages()->currentIndex(), kPageIntro);
  Generate();
  EXPECT_TRUE(dispatched.empty());
  EXPECT_TRUE(running.empty());
  EXPECT_EQ(Caption(), "生成");
  EXPECT_FALSE(Window().Pages()->isTabVisible(kPageIntro));
  EXPECT_EQ(Window().Pages()->currentIndex(), kPageNaming);
  EXPECT_NE(Settings().find("编辑框_姓1=王"), std::string::npos);
}

}  // namespace
}  // namespace nw::ui::testing
