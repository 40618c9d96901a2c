// 趣味工具: the roll-up menu and its sixteen inner pages.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/ui/controls.h"
#include "app/ui/knowledge_browser.h"
#include "app/ui/layout_texts.h"
#include "app/ui/pages/page_parts.h"
#include "app/ui/pages/pages.h"
#include "app/ui/pictures.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"

namespace nw::ui {
namespace {

QWidget* ReadOnlyTextPage(const char* name, const char* resource) {
  auto* v = new QVBoxLayout;
  v->setContentsMargins(4, 4, 4, 4);
  v->addWidget(MakeMultiEdit(name, ResourceText(resource), true));
  return Page(v);
}

// A fixed box of the site that opens `path` when first shown.
QWidget* BrowserPage(const char* name, const char* path) {
  auto* v = new QVBoxLayout;
  v->setContentsMargins(4, 4, 4, 4);
  KnowledgeBrowser* box = nullptr;
  v->addWidget(KnowledgeBrowserPane(name, &box));
  box->SetStartPage(QString::fromUtf8(path));
  return Page(v);
}

QWidget* BoyOrGirlPage(FunToolsPageWidgets& w) {
  auto& t = w.boyOrGirl;
  auto* v = new QVBoxLayout;
  QGroupBox* offline = MakeGroup("分组框清宫表", "按清宫表推算");
  auto* o = new QHBoxLayout(offline);
  QLineEdit* name1 = t.offlineName = MakeEdit("编辑框生男生女名字1");
  name1->setFixedWidth(90);
  o->addWidget(MakeLabel("您的名字："));
  o->addWidget(name1);
  o->addWidget(MakeLabel("母亲年龄："));
  o->addWidget(t.offlineAge = MakeCombo("组合框生男生女岁数1", NumberItems(18, 45), QStringLiteral("22")));
  o->addWidget(MakeLabel("想要："));
  o->addWidget(t.wish = MakeCombo("组合框生男生女男女", Items({"小王子", "小公主"}), U("小王子")));
  o->addWidget(t.offlineStart = MakeButton("按钮开始想要男女推算", "开始推算"));
  o->addStretch(1);
  v->addWidget(offline);
  QGroupBox* online = MakeGroup("分组框在线预测", "在线预测生男生女");
  auto* n = new QHBoxLayout(online);
  QLineEdit* name = t.onlineName = MakeEdit("编辑框生男生女名字");
  name->setFixedWidth(90);
  n->addWidget(MakeLabel("母亲名字："));
  n->addWidget(name);
  n->addWidget(MakeLabel("怀孕时年龄："));
  n->addWidget(t.onlineAge = MakeCombo("组合框生男生女岁数", NumberItems(18, 45), QStringLiteral("22")));
  n->addWidget(MakeLabel("怀孕月份（农历）："));
  n->addWidget(t.onlineMonth = MakeCombo("组合框生男生女月", NumberItems(1, 12), QStringLiteral("1")));
  n->addWidget(t.onlineStart = MakeButton("按钮开始推算男女", "开始推算"));
  n->addStretch(1);
  v->addWidget(online);
  v->addWidget(t.result = MakeMultiEdit("编辑框生男生女查询结果"), 1);
  return Page(v);
}

// Two choice boxes ("我的…" and "他/她的…") and a button, kept in `tool`.
QHBoxLayout* PairRow(PairToolWidgets& tool, const char* mine, const char* theirs, const char* comboMine,
                     const char* comboTheirs, const QStringList& items, const char* button,
                     const char* caption) {
  tool.mine = MakeCombo(comboMine, items, items.first());
  tool.theirs = MakeCombo(comboTheirs, items, items.first());
  tool.start = MakeButton(button, caption);
  auto* row = Row({MakeLabel(mine), tool.mine, MakeLabel(theirs), tool.theirs, tool.start});
  row->addStretch(1);
  return row;
}

QWidget* BloodTypePage(FunToolsPageWidgets& w) {
  auto* v = new QVBoxLayout;
  v->addLayout(PairRow(w.bloodType, "我的血型：", "他/她的血型：", "组合框血型", "组合框血型1",
                       Items({"AB", "A", "B", "O"}), "按钮查看血型配对", "查看"));
  v->addWidget(w.bloodType.result = MakeMultiEdit("编辑框血型配对"), 1);
  return Page(v);
}

QWidget* ZodiacYearPage(FunToolsPageWidgets& w) {
  auto* v = new QVBoxLayout;
  QStringList items;
  for (const char* a : {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"})
    items.append(U("生肖") + U(a) + U("的2012年的运程 "));
  QComboBox* combo = w.zodiacYear.animal = MakeCombo("组合框生肖人士运程", items, items.first());
  combo->setMinimumWidth(220);
  auto* row = Row({MakeLabel("请选择生肖："), combo});
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(w.zodiacYear.text = MakeMultiEdit("编辑框龙年总体运势", {}, true), 1);
  return Page(v);
}

QWidget* FingerprintPage(FunToolsPageWidgets& w) {
  auto& t = w.fingerprint;
  auto* v = new QVBoxLayout;
  QLabel* help = MakeLabel(
      "从左手拇指起到小指，看五个手指的指纹：圆圈状的斗形纹记作 o，簸箕状的箕形纹记作 x，"
      "依次输入五个字母（例如 oxxox）。");
  help->setWordWrap(true);
  v->addWidget(help);
  QLineEdit* code = t.code = MakeEdit("编辑框指纹代码");
  code->setFixedWidth(90);
  t.start = MakeButton("按钮指纹代码测算", "立刻测算");
  auto* row = Row({MakeLabel("指纹代码："), code, t.start});
  row->addStretch(1);
  v->addLayout(row);
  t.codeHeading = MakeLabel("您的指纹代码为：", "标签指纹代码为");
  t.codeCaption = MakeLabel("", "标签指纹代码");
  auto* result = Row({t.codeHeading, t.codeCaption});
  result->addStretch(1);
  v->addLayout(result);
  QLabel* reading = t.reading = MakeLabel("", "标签性格解析");
  reading->setWordWrap(true);
  reading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  v->addWidget(reading, 1);
  return Page(v);
}

QWidget* ConstellationPage(FunToolsPageWidgets& w) {
  auto& t = w.constellation;
  auto* v = new QVBoxLayout;
  PairToolWidgets pair;
  v->addLayout(PairRow(pair, "我的星座：", "他/她的星座：", "组合框星座", "组合框星座1",
                       Items({"白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座", "天秤座", "天蝎座",
                              "射手座", "摩羯座", "水瓶座", "双鱼座"}),
                       "按钮查看星座配对", "开始配对"));
  t.mine = pair.mine;
  t.theirs = pair.theirs;
  t.start = pair.start;
  QLabel* result = t.verdict = MakeLabel("", "标签星座配对结果");
  QLabel* result1 = t.summary = MakeLabel("", "标签星座配对结果1");
  result->setWordWrap(true);
  result1->setWordWrap(true);
  v->addWidget(result);
  v->addWidget(result1);
  v->addWidget(t.reading = MakeMultiEdit("编辑框星座配对结果"), 1);
  return Page(v);
}

QWidget* NumberLuckPage(FunToolsPageWidgets& w) {
  auto& t = w.numberLuck;
  auto* v = new QVBoxLayout;
  QLineEdit* number = t.number = MakeEdit("编辑框分析号码");
  number->setFixedWidth(160);
  QRadioButton* mobile = t.mobile = MakeRadio("单选框手机号", "手机号码");
  mobile->setChecked(true);
  t.qq = MakeRadio("单选框QQ号", "QQ号码");
  t.other = MakeRadio("单选框其它号码", "其它号码");
  t.start = MakeButton("按钮号码吉凶开始分析", "开始分析");
  auto* row = Row({MakeLabel("号码："), number, t.qq, mobile, t.other, t.start});
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(t.results[0] = MakeMultiEdit("编辑框分析号码结果"));
  v->addWidget(t.results[1] = MakeMultiEdit("编辑框分析号码结果1"));
  v->addWidget(t.results[2] = MakeMultiEdit("编辑框分析号码结果2"));
  return Page(v);
}

QWidget* ZodiacPairingPage(FunToolsPageWidgets& w) {
  auto* v = new QVBoxLayout;
  v->addLayout(PairRow(w.zodiacPairing, "我的生肖：", "他/她的生肖：", "组合框生肖", "组合框生肖1",
                       Items({"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"}),
                       "按钮查看生肖", "查看配对"));
  v->addWidget(w.zodiacPairing.result = MakeMultiEdit("编辑框生肖查看"), 1);
  return Page(v);
}

QWidget* AcrosticPage(FunToolsPageWidgets& w) {
  auto& t = w.acrostic;
  auto* v = new QVBoxLayout;
  QLineEdit* chars = t.characters = MakeEdit("编辑框_输入汉字", "请输入要藏入诗中的字");
  chars->setFixedWidth(170);
  t.verseForm = MakeCombo("组合框五言绝句", Items({"五言绝句", "七言律诗"}), U("五言绝句"));
  t.hiding = MakeCombo("组合框隐藏方式", Items({"藏头", "藏中", "藏尾"}), U("藏头"));
  t.start = MakeButton("按钮开始作诗", "开始作诗");
  t.hint = MakeLabel("", "标签藏头诗提示");
  auto* row = Row({MakeLabel("藏字："), chars, t.verseForm, t.hiding, t.start, t.hint});
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(t.poem = MakeMultiEdit("编辑框_诗词"), 1);
  return Page(v);
}

QWidget* LunarClockPage() {
  auto* v = new QVBoxLayout;
  QLabel* l = MakeLabel("万年历：选中本页即打开“农历时钟工具”窗口，可查看农历、节气、四柱与世界时间。",
                        nullptr, "hint");
  l->setWordWrap(true);
  v->addWidget(l);
  v->addStretch(1);
  return Page(v);
}

}  // namespace

FunToolsPageWidgets BuildFunToolsPage() {
  FunToolsPageWidgets w;
  auto* row = new QHBoxLayout;
  QListWidget* menu = w.menu = new QListWidget;
  menu->setObjectName(U(control::kFunMenu));
  const QStringList items = FunMenuItems();
  menu->addItems(items);
  // Rows sized from the font, so a divider never cuts through a caption whatever the style.
  const int rowHeight = menu->fontMetrics().height() + 12;
  for (int i = 0; i < menu->count(); ++i) menu->item(i)->setSizeHint(QSize(140, rowHeight));
  menu->setFixedWidth(150);
  row->addWidget(menu);
  QTabWidget* inner = w.inner = new QTabWidget;
  inner->setObjectName(U(control::kFunPages));
  inner->tabBar()->hide();
  QWidget* pages[] = {
      ReadOnlyTextPage("编辑框3", ":/texts/auspicious_days_2012.txt"),
      ReadOnlyTextPage("编辑框4", ":/texts/festivals.txt"),
      BoyOrGirlPage(w),
      BloodTypePage(w),
      ZodiacYearPage(w),
      ReadOnlyTextPage("编辑框12", ":/texts/zodiac_years.txt"),
      FingerprintPage(w),
      ConstellationPage(w),
      BrowserPage("超文本浏览框2", "/P20090828/html2/"),
      BrowserPage("超文本浏览框4", "/P20090828/html/"),
      NumberLuckPage(w),
      ZodiacPairingPage(w),
      BrowserPage("超文本浏览框6", "/P20090828/page3/index.htm"),
      BrowserPage("超文本浏览框百家姓", "/P20090828/gzzs/bjx.htm"),
      AcrosticPage(w),
      LunarClockPage(),
  };
  for (int i = 0; i < items.size(); ++i) inner->addTab(pages[i], items[i]);
  row->addWidget(inner, 1);
  w.root = Page(row);
  return w;
}

}  // namespace nw::ui
