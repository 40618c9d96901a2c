// The 取小名 and 取英文名 pages driven through 按钮生成, as the program wires them.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <fstream>

#include "app/naming_ui/english_names_mode.h"
#include "app/naming_ui/naming_features.h"
#include "app/naming_ui/nickname_mode.h"
#include "app/ui/report_list.h"
#include "generation/nicknames.h"
#include "tests/app/ui/workbench_fixture.h"

namespace nw::ui::testing {
namespace {

class ExtraModesTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary)
        << test::gbk("[编辑框]\r\n编辑框_姓1=王\r\n");
    nicknames = InstallNicknameMode(Window(), &random);
    NamingServices s;
    s.score = [](std::string_view) { return 80; };
    s.seen = &seen;
    s.random = &random;
    s.runNicknames = [this] { nicknames->Run(); };
    s.runEnglishNames = [this] { RunEnglishNames(Window()); };
    InstallNamingFeatures(Window(), std::move(s));
    ASSERT_TRUE(Start().run);
  }

  ReportList* List(const char* name) { return Find<ReportList>(name); }
  void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
  // Generate on the nickname page; waits for the worker's last row.
  void GenerateNicknames() {
    Window().Pages()->setCurrentIndex(kPageNickname);
    QSignalSpy done(nicknames, &NicknameMode::runFinished);
    Click("按钮生成");
    EXPECT_FALSE(Find<QPushButton>("按钮生成")->isEnabled());  // held while the worker fills
    if (done.isEmpty()) ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(Find<QPushButton>("按钮生成")->isEnabled());
  }

  SeededRandom random{2012};
  SeenNameSet seen;
  NicknameMode* nicknames = nullptr;
};

TEST_F(ExtraModesTest, GenerateFillsEachNicknameShape) {
  struct Case {
    const char* radio;
    int rows;
    QString shape;  // a regular expression the nickname matches
  } cases[] = {{"单选框AA型", 360, QStringLiteral("^(.)\\1$")},
               {"单选框小A型", 300, U("^小.$")},
               {"单选框A儿型", 300, U("^.儿$")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    Find<QRadioButton>(c.radio)->setChecked(true);
    GenerateNicknames();
    ReportList* list = List("超级列表框取小名");
    ASSERT_EQ(list->RowCount(), c.rows);
    const QRegularExpression shape(c.shape);
    for (int r = 0; r < list->RowCount(); ++r) {
      ASSERT_EQ(list->Text(r, 0), QString::number(r + 1));
      ASSERT_TRUE(shape.match(list->Text(r, 1)).hasMatch()) << list->Text(r, 1).toStdString();
      ASSERT_NE(list->Text(r, 1).left(1), U("安"));
    }
  }
}

TEST_F(ExtraModesTest, CustomEvaluationRevealsTheBoxThenEvaluates) {
  Window().Pages()->setCurrentIndex(kPageNickname);
  Window().show();
  auto* box = Find<QLineEdit>("编辑框自定义测算");
  ASSERT_FALSE(box->isVisible());
  Click("按钮自定义测算");
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(List("超级列表框取小名")->RowCount(), 0);

  Find<QLineEdit>("编辑框_姓1")->setText(U("王"));
  box->setText(U("贝贝"));
  Click("按钮自定义测算");
  ReportList* list = List("超级列表框取小名");
  ASSERT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->Text(0, 0), U("1"));
  EXPECT_EQ(list->Text(0, 4), U("4+7+7=18"));  // the surname counted, as in the verdict
  EXPECT_EQ(list->Text(0, 5), FromGbk(NicknameVerdict(18)));

  box->setText(U("贝"));
  Click("按钮自定义测算");
  EXPECT_EQ(list->Text(0, 4), U("4+7=11"));
  EXPECT_EQ(list->Text(0, 5), FromGbk(NicknameVerdict(11)));

  // The surname is read from the box at each press: 李 has 7 strokes.
  Find<QLineEdit>("编辑框_姓1")->setText(U("李"));
  Click("按钮自定义测算");
  EXPECT_EQ(list->Text(0, 5), FromGbk(NicknameVerdict(14)));

  box->setText(U("贝贝宝宝"));
  Click("按钮自定义测算");
  ASSERT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->Text(0, 1), U("贝贝宝宝"));
  EXPECT_FALSE(list->Text(0, 2).isEmpty());
  for (int c = 3; c < 7; ++c) EXPECT_TRUE(list->Text(0, c).isEmpty()) << c;

  // Not Chinese characters: told beside the box, nothing scored.
  for (const char* typed : {"ab", "贝b"}) {
    box->setText(U(typed));
    Click("按钮自定义测算");
    EXPECT_EQ(list->RowCount(), 0) << typed;
    EXPECT_EQ(Find<QLabel>("标签_输入提示")->text(), U("小名须为汉字")) << typed;
  }
}

TEST_F(ExtraModesTest, DoubleClickCopiesTheRow) {
  Window().Pages()->setCurrentIndex(kPageNickname);
  Window().show();
  Find<QLineEdit>("编辑框自定义测算")->setText(U("贝贝"));
  Click("按钮自定义测算");
  ReportList* list = List("超级列表框取小名");
  const QModelIndex at = list->Rows()->index(0, 1);
  QCoreApplication::processEvents();
  const QPoint centre = list->visualRect(at).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), list->Text(0, 1) + U("  ") + list->Text(0, 2) + U("  ") +
                                                      list->Text(0, 5) + U("  ") + list->Text(0, 6));
}

TEST_F(ExtraModesTest, EnglishNamesBySexNeverDoubled) {
  Window().Pages()->setCurrentIndex(kPageEnglish);
  ReportList* list = List("超级列表框取英文名");
  Find<QRadioButton>("单选框选择男")->setChecked(true);
  Click("按钮生成");
  Click("按钮生成");
  ASSERT_EQ(list->RowCount(), 499);
  // Each part in its own column, not run together ("Aaron艾伦希伯来…").
  EXPECT_EQ(list->Text(0, 0), U("Aaron"));
  EXPECT_EQ(list->Text(0, 1), U("艾伦"));
  EXPECT_EQ(list->Text(0, 2), U("希伯来"));
  EXPECT_TRUE(list->Text(0, 3).startsWith(U("巍然的高山")));
  EXPECT_EQ(list->Text(498, 0), U("Ziv"));
  Find<QRadioButton>("单选框选择女")->setChecked(true);
  Click("按钮生成");
  ASSERT_EQ(list->RowCount(), 390);
  EXPECT_EQ((QStringList{list->Text(0, 0), list->Text(0, 1), list->Text(0, 2), list->Text(0, 3)}),
            (QStringList{U("Abigail"), U("艾比盖"), U("希伯来"), U("父亲很高兴；得意的父亲")}));
  EXPECT_EQ(list->Text(389, 0), U("Zora"));
}

}  // namespace
}  // namespace nw::ui::testing
