// Every named control of the main window, with its caption, items and initial value, checked
// against one table written from the window's layout description.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <deque>
#include <optional>

#include "app/ui/layout_texts.h"
#include "app/ui/report_list.h"
#include "generation/name_details.h"
#include "nw_version.h"
#include "tests/app/ui/workbench_fixture.h"

namespace nw::ui::testing {
namespace {

enum class Kind {
  kEdit,
  kMultiEdit,
  kRichEdit,
  kButton,
  kCheck,
  kRadio,
  kCombo,
  kGroup,
  kLabel,
  kTree,
  kBrowser,
  kProgress
};

struct Control {
  const char* name;
  Kind kind;
  std::optional<const char*> text = std::nullopt;  // caption, title or initial text
  QStringList items = {};                          // combo boxes: every item in order
  bool checked = false;                            // check boxes and radio buttons
  bool hidden = false;
};

QStringList Numbers(int from, int to, bool twoDigits = false) {
  QStringList out;
  for (int i = from; i <= to; ++i)
    out << (twoDigits && i < 10 ? QStringLiteral("0%1").arg(i) : QString::number(i));
  return out;
}

QStringList L(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* i : items) out << U(i);
  return out;
}

const std::vector<Control>& Controls() {
  static const std::vector<Control> table = [] {
    std::vector<Control> t = {
        // The settings strip.
        {"分组框18", Kind::kGroup, "请设置宝宝相关信息："},
        {"编辑框_姓1", Kind::kEdit, "王"},
        {"单选框选择男", Kind::kRadio, "男", {}, true},
        {"单选框选择女", Kind::kRadio, "女"},
        {"组合框10_血型", Kind::kCombo, "血型", L({"血型", "A型", "B型", "O型", "AB型"})},
        {"分组框19", Kind::kGroup, "宝宝生日"},
        {"组合框出生日1", Kind::kCombo, "生日", L({"生日", "预产期", "未知"})},
        {"组合框年1", Kind::kCombo, "2012", Numbers(1970, 2060)},
        {"组合框月1", Kind::kCombo, "05", Numbers(1, 12, true)},
        {"组合框日1", Kind::kCombo, "12", Numbers(1, 31, true)},
        {"组合框时1", Kind::kCombo, "12", Numbers(1, 23, true) << QStringLiteral("00")},
        {"组合框分1", Kind::kCombo, "12", Numbers(1, 59, true) << QStringLiteral("00")},
        {"按钮生成", Kind::kButton, "生成"},
        {"按钮停止", Kind::kButton, "停止"},
        {"按钮导出", Kind::kButton, "导出"},
        {"选择框自定义分数", Kind::kCheck, "自动挑选评分为："},
        {"编辑框分数", Kind::kEdit, "90"},
        {"分组框23", Kind::kGroup, "名字个数："},
        {"组合框设置名字个数", Kind::kCombo, "三字", L({"二字", "三字"})},
        {"分组框24", Kind::kGroup, "名字限定："},
        {"选择框自定义名字", Kind::kCheck, "第"},
        {"组合框名字限定字位数", Kind::kCombo, "2", L({"2", "3"})},
        {"编辑框限定字", Kind::kEdit, "玉"},
        {"选择框第二个字", Kind::kCheck, "第二个字五行限定"},
        {"选择框第三个字", Kind::kCheck, "第三个字五行限定"},
        {"选择框第四个字", Kind::kCheck, "第四个字五行限定"},
        {"标签2", Kind::kLabel, "说明：五行限定/自动挑选评分只能在《宝宝取名》下才生效！！！！！"},
        // Page 0 宝宝取名.
        {"超级编辑框1", Kind::kRichEdit, ""},
        // Page 1 生辰八字.
        {"编辑框生辰八字名字", Kind::kEdit, ""},
        {"按钮_开始算命", Kind::kButton, "开始算命"},
        {"编辑框生辰八字", Kind::kMultiEdit, ""},
        {"标签8", Kind::kLabel},
        // Page 2 组合模式.
        {"编辑框名字", Kind::kMultiEdit, "圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇"},
        {"编辑框临时用", Kind::kMultiEdit, "", {}, false, true},
        // Page 3 名字评分.
        {"编辑框姓名评分", Kind::kEdit, ""},
        {"按钮名字评分", Kind::kButton, "开始评分"},
        // Page 5 取名知识.
        {"树型框1", Kind::kTree},
        {"超文本浏览框3", Kind::kBrowser},
        {"透明标签生成结果", Kind::kLabel},
        {"进度条1", Kind::kProgress},
        // Page 8 诗词模式.
        {"分组框16", Kind::kGroup},
        {"超级按钮_先秦", Kind::kButton, "1.先秦"},
        {"超级按钮_汉", Kind::kButton, "2.汉"},
        {"超级按钮_魏晋", Kind::kButton, "3.魏晋"},
        {"超级按钮_南北朝", Kind::kButton, "4.南北朝"},
        {"超级按钮_隋", Kind::kButton, "5.隋"},
        {"超级按钮_唐", Kind::kButton, "6.唐"},
        {"超级按钮_宋", Kind::kButton, "7.宋"},
        {"超级按钮_元", Kind::kButton, "8.元"},
        {"超级按钮_辽", Kind::kButton, "9.辽"},
        {"超级按钮_金", Kind::kButton, "10.金"},
        {"超级按钮_明", Kind::kButton, "11.明"},
        {"超级按钮_清", Kind::kButton, "12.清"},
        {"超级按钮_现当代", Kind::kButton, "13.现当代"},
        {"超级按钮_不详", Kind::kButton, "14.不详"},
        {"编辑框诗内容", Kind::kMultiEdit, ""},
        {"编辑框诗词模式临时用", Kind::kMultiEdit, "", {}, false, true},
        {"进度条诗词模式", Kind::kProgress},
        {"分组框28", Kind::kGroup},
        {"按钮百度搜一下", Kind::kButton, "百度搜一下"},
        {"按钮3", Kind::kButton, "收藏所选"},
        {"按钮打印", Kind::kButton, "打印"},
        {"按钮导出1", Kind::kButton, "导出"},
        // Page 9 取小名.
        {"单选框AA型", Kind::kRadio, "【AA型】", {}, true},
        {"单选框小A型", Kind::kRadio, "【小A型】"},
        {"单选框A儿型", Kind::kRadio, "【A儿型】"},
        {"按钮自定义测算", Kind::kButton, "自定义测算"},
        {"编辑框自定义测算", Kind::kEdit, "", {}, false, true},
        // Page 10 介绍.
        {"标签34", Kind::kLabel, "青禾苑取名软件"},
        {"标签35", Kind::kLabel, "— 给宝宝取个好名字就用青禾苑"},
        {"图片框1", Kind::kLabel},
        {"标签5", Kind::kLabel, "软件介绍："},
        {"标签1", Kind::kLabel,
         "青禾苑取名软件采用五行平衡取名法，结合宝宝姓氏、性别、生辰八字、天格、地格、人格、外格、总格、三才"
         "数理、基础运、"
         "成功运、人际关系、五行元素、好听等多种因素，真正为您的宝宝取到评分高、数理吉祥的好名字，给您宝宝一"
         "生都带来好运气。"
         " "},
        {"标签3", Kind::kLabel, "特色功能："},
        {"标签4", Kind::kLabel,
         "1、一键生成大量好名字供您选择，翻书、翻字典，都没软件全面，您要做的仅是从其中选择最满意的。\n\n"
         "2、结合宝宝姓氏、性别、生辰八字、天格、地格、人格、外格、总格、三才等多种因素，取超级吉祥的好名字。"
         "\n\n"
         "3、包含经典模式、高分模式、诗词模式、组合模式、起小名、起英文名等多种强大的取名模式。\n\n"
         "4、软件上还提供各种取名知识、还有在线新华字典，所以取名无须找大师，你自己就是大师，多看看资料，用用"
         "软件，"
         "亲手给宝宝取名，为你宝宝做一件一生有意义的事。"},
        // Fun-tools pages.
        {"编辑框生男生女名字1", Kind::kEdit, ""},
        {"组合框生男生女岁数1", Kind::kCombo, "22", Numbers(18, 45)},
        {"组合框生男生女男女", Kind::kCombo, "小王子", L({"小王子", "小公主"})},
        {"按钮开始想要男女推算", Kind::kButton, "开始推算"},
        {"编辑框生男生女查询结果", Kind::kMultiEdit, ""},
        {"组合框生男生女岁数", Kind::kCombo, "22", Numbers(18, 45)},
        {"组合框生男生女月", Kind::kCombo, "1", Numbers(1, 12)},
        {"编辑框生男生女名字", Kind::kEdit, ""},
        {"按钮开始推算男女", Kind::kButton, "开始推算"},
        {"组合框血型", Kind::kCombo, "AB", L({"AB", "A", "B", "O"})},
        {"组合框血型1", Kind::kCombo, "AB", L({"AB", "A", "B", "O"})},
        {"按钮查看血型配对", Kind::kButton, "查看"},
        {"编辑框血型配对", Kind::kMultiEdit, ""},
        {"编辑框龙年总体运势", Kind::kMultiEdit, ""},
        {"编辑框指纹代码", Kind::kEdit, ""},
        {"按钮指纹代码测算", Kind::kButton, "立刻测算"},
        {"标签指纹代码", Kind::kLabel},
        {"标签指纹代码为", Kind::kLabel},
        {"标签性格解析", Kind::kLabel},
        {"按钮查看星座配对", Kind::kButton, "开始配对"},
        {"标签星座配对结果", Kind::kLabel},
        {"标签星座配对结果1", Kind::kLabel},
        {"编辑框星座配对结果", Kind::kMultiEdit, ""},
        {"超文本浏览框2", Kind::kBrowser},
        {"超文本浏览框4", Kind::kBrowser},
        {"编辑框分析号码", Kind::kEdit, ""},
        {"单选框QQ号", Kind::kRadio},
        {"单选框手机号", Kind::kRadio, std::nullopt, {}, true},
        {"单选框其它号码", Kind::kRadio},
        {"按钮号码吉凶开始分析", Kind::kButton, "开始分析"},
        {"编辑框分析号码结果", Kind::kMultiEdit, ""},
        {"编辑框分析号码结果1", Kind::kMultiEdit, ""},
        {"编辑框分析号码结果2", Kind::kMultiEdit, ""},
        {"按钮查看生肖", Kind::kButton, "查看配对"},
        {"编辑框生肖查看", Kind::kMultiEdit, ""},
        {"超文本浏览框6", Kind::kBrowser},
        {"超文本浏览框百家姓", Kind::kBrowser},
        {"编辑框_输入汉字", Kind::kEdit},
        {"组合框五言绝句", Kind::kCombo, "五言绝句", L({"五言绝句", "七言律诗"})},
        {"组合框隐藏方式", Kind::kCombo, "藏头", L({"藏头", "藏中", "藏尾"})},
        {"按钮开始作诗", Kind::kButton, "开始作诗"},
        {"标签藏头诗提示", Kind::kLabel},
        {"编辑框_诗词", Kind::kMultiEdit, ""},
    };
    // The five-element radio buttons, three groups, disabled until their check box is ticked.
    for (int group = 1; group <= 3; ++group)
      for (const char* e : {"金", "木", "水", "火", "土"}) {
        static std::deque<std::string> names;  // keeps the composed names alive and in place
        names.push_back(std::string("单选框") + e + std::to_string(group));
        t.push_back({names.back().c_str(), Kind::kRadio, e});
      }
    // ElementSets: hidden and empty.
    for (const char* name : {"编辑框金", "编辑框木", "编辑框水", "编辑框火", "编辑框土"})
      t.push_back({name, Kind::kMultiEdit, "", {}, false, true});
    // The four star signs and zodiac boxes of the pairing pages.
    const QStringList signs = L({"白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座", "天秤座",
                                 "天蝎座", "射手座", "摩羯座", "水瓶座", "双鱼座"});
    const QStringList animals = L({"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"});
    t.push_back({"组合框星座", Kind::kCombo, "白羊座", signs});
    t.push_back({"组合框星座1", Kind::kCombo, "白羊座", signs});
    t.push_back({"组合框生肖", Kind::kCombo, "鼠", animals});
    t.push_back({"组合框生肖1", Kind::kCombo, "鼠", animals});
    QStringList fortunes;
    for (const QString& a : animals) fortunes << U("生肖") + a + U("的2012年的运程 ");
    t.push_back({"组合框生肖人士运程", Kind::kCombo, "生肖鼠的2012年的运程 ", fortunes});
    return t;
  }();
  return table;
}

QString CaptionOf(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
  if (auto* e = qobject_cast<QTextEdit*>(w)) return e->toPlainText();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

bool IsKind(QWidget* w, Kind k) {
  switch (k) {
    case Kind::kEdit:
      return qobject_cast<QLineEdit*>(w);
    case Kind::kMultiEdit:
      return qobject_cast<QPlainTextEdit*>(w);
    case Kind::kRichEdit:
      return qobject_cast<QTextEdit*>(w) && !qobject_cast<QTextBrowser*>(w);
    case Kind::kButton:
      return qobject_cast<QPushButton*>(w);
    case Kind::kCheck:
      return qobject_cast<QCheckBox*>(w);
    case Kind::kRadio:
      return qobject_cast<QRadioButton*>(w);
    case Kind::kCombo:
      return qobject_cast<QComboBox*>(w);
    case Kind::kGroup:
      return qobject_cast<QGroupBox*>(w);
    case Kind::kLabel:
      return qobject_cast<QLabel*>(w);
    case Kind::kTree:
      return qobject_cast<QTreeWidget*>(w);
    case Kind::kBrowser:
      return qobject_cast<QTextBrowser*>(w);
    case Kind::kProgress:
      return qobject_cast<QProgressBar*>(w);
  }
  return false;
}

using WorkbenchLayout = WorkbenchTest;

TEST_F(WorkbenchLayout, EveryNamedControlHasItsCaptionItemsAndInitialValue) {
  NameWorkbench& w = Window();
  for (const Control& c : Controls()) {
    SCOPED_TRACE(c.name);
    const QList<QWidget*> found = w.findChildren<QWidget*>(U(c.name));
    ASSERT_EQ(found.size(), 1) << "one control of this name";
    QWidget* widget = found.front();
    EXPECT_TRUE(IsKind(widget, c.kind)) << widget->metaObject()->className();
    if (c.text) EXPECT_EQ(CaptionOf(widget), U(*c.text));
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      QStringList items;
      for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
      EXPECT_EQ(items, c.items);
      EXPECT_TRUE(combo->isEditable());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(widget); b && b->isCheckable())
      EXPECT_EQ(b->isChecked(), c.checked);
    EXPECT_EQ(widget->isHidden(), c.hidden);
  }
}

TEST_F(WorkbenchLayout, LabelsOfTheStripAndPagesSayWhatTheBoxesAreFor) {
  NameWorkbench& w = Window();
  struct Place {
    const char* container;
    std::vector<const char*> texts;
  } places[] = {
      {"分组框18", {"姓氏：", "性别：", "血型：", "分以上的名字", "限定为", "一般不建议勾选"}},
      {"分组框19", {"年", "月", "日", "时", "分"}},
      {"高级选择夹1",
       {"请输入要用于取名的汉字。格式随意，软件会智能提取汉字。", "如(贝贝)", "如(小宇)", "如(花儿)",
        "“小名”一般只在家庭和亲朋好友之间使用。但“小名”却是我们“尊姓大名”的前身。同一小名，不同人使用，数里评"
        "价不同"}},
  };
  for (const Place& p : places) {
    QWidget* container = w.findChild<QWidget*>(U(p.container));
    ASSERT_NE(container, nullptr) << p.container;
    QStringList labels;
    for (QLabel* l : container->findChildren<QLabel*>()) labels << l->text();
    for (const char* text : p.texts) EXPECT_TRUE(labels.contains(U(text))) << text;
  }
  // Controls that sit in titled groups.
  struct InGroup {
    const char* control;
    const char* title;
  } groups[] = {{"超级编辑框1", "选名列表"},
                {"编辑框姓名评分", "宝宝名字："},
                {"超级列表框取英文名", "英文名"},
                {"组合框设置名字个数", "名字个数："},
                {"编辑框限定字", "名字限定："},
                {"组合框年1", "宝宝生日"},
                {"超级按钮_唐", ""},
                {"按钮打印", ""}};
  for (const InGroup& g : groups) {
    QWidget* c = w.findChild<QWidget*>(U(g.control));
    ASSERT_NE(c, nullptr) << g.control;
    QGroupBox* box = nullptr;
    for (QWidget* p = c->parentWidget(); p && !box; p = p->parentWidget()) box = qobject_cast<QGroupBox*>(p);
    ASSERT_NE(box, nullptr) << g.control;
    if (*g.title) EXPECT_EQ(box->title(), U(g.title)) << g.control;
  }
  EXPECT_EQ(w.findChild<QWidget*>(U("超级按钮_唐"))->parentWidget()->objectName(), U("分组框16"));
  EXPECT_EQ(w.findChild<QWidget*>(U("按钮打印"))->parentWidget()->objectName(), U("分组框28"));
}

TEST_F(WorkbenchLayout, ReportListsHaveTheirColumns) {
  // The name-detail lists take their columns from layout_texts; the others are written here.
  struct List {
    const char* name;
    std::vector<ColumnSpec> columns;
  } lists[] = {
      {"超级列表框1", {{"", 200}}},
      {"组合模式_超级列表框", CombinationColumns()},
      {"超级列表框3", FavouritesColumns()},
      {"超级列表框取英文名", {{"英文名", 110}, {"中文译名", 110}, {"来源", 90}, {"含义", 420}}},
      {"超级列表框诗人", {{"编号", 40}, {"诗人", 90}}},
      {"超级列表框诗词标题", {{"编号", 40}, {"诗词标题", 120}}},
      {"超级列表框诗词模式", PoetryColumns()},
      {"超级列表框取小名",
       {{"序号", 45},
        {"小名", 85},
        {"读音", 90},
        {"五行", 85},
        {"康熙笔画", 85},
        {"评价(双击复制)", 390},
        {"吉凶", 58}}},
  };
  for (const List& l : lists) {
    SCOPED_TRACE(l.name);
    auto* list = Find<ReportList>(l.name);
    ASSERT_NE(list, nullptr);
    QStringList titles;
    QList<int> widths;
    for (const ColumnSpec& c : l.columns) {
      titles << U(c.title);
      widths << c.width;
    }
    EXPECT_EQ(list->Rows()->Titles(), titles);
    EXPECT_EQ(list->ColumnWidths(), widths);
    EXPECT_EQ(list->RowCount(), 0);
  }
  // The 拼音 column shows a three-character reading whole ("wang chu…" was cut).
  for (const char* name : {"组合模式_超级列表框", "超级列表框3", "超级列表框诗词模式"}) {
    auto* list = Find<ReportList>(name);
    const int needed = list->fontMetrics().horizontalAdvance(U("zhuang chuang shuang ")) + 16;
    EXPECT_GE(list->ColumnWidths().value(2), needed) << name;
  }
  // The three name-detail lists show the columns NameDetailColumns fills, in its order.
  for (const auto& columns : {CombinationColumns(), PoetryColumns(), FavouritesColumns()}) {
    ASSERT_EQ(columns.size(), kNameDetailTitles.size());
    for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_STREQ(columns[i].title, kNameDetailTitles[i]);
  }
}

TEST_F(WorkbenchLayout, WindowToolbarPagesMenusAndTray) {
  NameWorkbench& w = Window();
  // The program's name and the project version, as 介绍 shows it.
  EXPECT_EQ(w.windowTitle(), U("青禾苑取名软件 " NW_VERSION));
  EXPECT_EQ(w.size(), QSize(887, 655));
  EXPECT_EQ(w.pos(), QPoint(50, 50));
  EXPECT_EQ(w.Toolbar()->objectName(), U("工具条1"));
  EXPECT_EQ(w.Toolbar()->height(), 59);

  QStringList toolbar;
  for (QAction* a : w.Toolbar()->actions()) toolbar << a->text();
  EXPECT_EQ(toolbar, ToolbarCaptions());

  QStringList pages;
  for (int i = 0; i < w.Pages()->count(); ++i) pages << w.Pages()->tabText(i);
  EXPECT_EQ(pages, MainPageCaptions());

  const QStringList fun = FunMenuItems();
  auto* menu = Find<QListWidget>("卷帘式菜单1");
  ASSERT_NE(menu, nullptr);
  QStringList menuItems;
  for (int i = 0; i < menu->count(); ++i) menuItems << menu->item(i)->text();
  EXPECT_EQ(menuItems, fun);
  auto* inner = Find<QTabWidget>("高级选择夹2");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->count(), 16);
  EXPECT_FALSE(inner->tabBar()->isVisibleTo(inner));
  // The read-only texts of the fun-tools page hold their tables.
  for (const char* name : {"编辑框3", "编辑框4", "编辑框12"}) {
    auto* box = Find<QPlainTextEdit>(name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_TRUE(box->isReadOnly()) << name;
    EXPECT_GT(box->toPlainText().size(), 300) << name;
  }
  EXPECT_TRUE(Find<QPlainTextEdit>("编辑框3")->toPlainText().contains(U("2012年")));
  EXPECT_TRUE(Find<QPlainTextEdit>("编辑框12")->toPlainText().contains(U("壬辰年：1952年  2012年")));

  struct MenuItems {
    const char* name;
    QStringList items;
  } menus[] = {{"托盘菜单", L({"打开主窗口", "软件更新", "退出"})},
               {"右键菜单", L({"名字评分", "复制此名", "加入列表", "查看自选"})},
               {"右键菜单1", L({"查看评分", "删除此名", "删除全部"})}};
  for (const MenuItems& m : menus) {
    auto* qm = Find<QMenu>(m.name);
    ASSERT_NE(qm, nullptr) << m.name;
    QStringList items;
    for (QAction* a : qm->actions()) items << a->text();
    EXPECT_EQ(items, m.items) << m.name;
  }
  EXPECT_EQ(w.Tray()->objectName(), U("托盘图标1"));
  EXPECT_EQ(w.Tray()->toolTip(), w.windowTitle());
  EXPECT_FALSE(w.Tray()->isVisible());

  for (const char* name :
       {"时钟取2个字男名字", "时钟取2个字女名字", "时钟取3个字男名字", "时钟取3个字女名字"}) {
    auto* timer = w.findChild<QTimer*>(U(name));
    ASSERT_NE(timer, nullptr) << name;
    EXPECT_FALSE(timer->isActive()) << name;
  }
}

// What a user would see cut off: a button or one-line label narrower than its text, on any
// page, with the window at its layout size.
TEST_F(WorkbenchLayout, NoCaptionIsClippedOnAnyPage) {
  NameWorkbench& w = Window();
  w.show();
  auto* inner = Find<QTabWidget>("高级选择夹2");
  auto check = [&](const QString& where) {
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(887, 655)) << where.toStdString();
    for (QWidget* c : w.findChildren<QWidget*>()) {
      if (!c->isVisible()) continue;
      auto* label = qobject_cast<QLabel*>(c);
      if (!qobject_cast<QAbstractButton*>(c) && !(label && !label->wordWrap() && !label->text().isEmpty()))
        continue;
      EXPECT_GE(c->width(), c->sizeHint().width())
          << where.toStdString() << ": " << c->objectName().toStdString() << " "
          << CaptionOf(c).toStdString();
      EXPECT_GE(c->height(), c->minimumSizeHint().height())
          << where.toStdString() << ": " << c->objectName().toStdString() << " "
          << CaptionOf(c).toStdString();
    }
  };
  for (int page = 0; page < w.Pages()->count(); ++page) {
    w.Pages()->setCurrentIndex(page);
    check(w.Pages()->tabText(page));
  }
  w.Pages()->setCurrentIndex(kPageFunTools);
  for (int page = 0; page < inner->count(); ++page) {
    inner->setCurrentIndex(page);
    check(inner->tabText(page));
  }
}

TEST_F(WorkbenchLayout, TheLongestInputNoteFitsTheStripWithoutClippingIt) {
  NameWorkbench& w = Window();
  w.show();
  w.ShowInputNote(Utf8ToGbk("没有这个出生时间：2024年02月30日09时03分"));
  QApplication::processEvents();
  auto* strip = Find<QWidget>("分组框18");
  for (QWidget* c : strip->findChildren<QWidget*>()) {
    if (!c->isVisible()) continue;
    EXPECT_LE(c->mapTo(strip, QPoint(c->width(), 0)).x(), strip->width()) << c->objectName().toStdString();
    auto* label = qobject_cast<QLabel*>(c);
    if (qobject_cast<QAbstractButton*>(c) || (label && !label->wordWrap() && !label->text().isEmpty()))
      EXPECT_GE(c->width(), c->sizeHint().width())
          << c->objectName().toStdString() << " " << CaptionOf(c).toStdString();
  }
  EXPECT_EQ(w.size(), QSize(887, 655));
}

// Run by app_ui_scaled_tests at QT_SCALE_FACTOR=1.5 on a 1280x900 screen, where the layout size
// would be 1330x982: the window fits the screen and its commands are on it.
class ScaledScreen : public WorkbenchTest {};

TEST_F(ScaledScreen, TheWindowAndItsCommandsFitTheScreen) {
  if (QGuiApplication::primaryScreen()->devicePixelRatio() < 1.25) GTEST_SKIP() << "run at a scale factor";
  NameWorkbench& w = Window();
  w.show();
  QApplication::processEvents();
  const QRect free = w.screen()->availableGeometry();
  EXPECT_TRUE(free.contains(w.geometry())) << w.width() << "x" << w.height();
  for (const char* name : {"按钮生成", "按钮停止", "按钮导出"}) {
    auto* button = Find<QWidget>(name);
    ASSERT_NE(button, nullptr) << name;
    const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_TRUE(free.contains(at)) << name;
    EXPECT_FALSE(button->visibleRegion().isEmpty()) << name;
  }
}

}  // namespace
}  // namespace nw::ui::testing
