// The layout of NameWorkbench's settings strip and pages. Behaviour lives in name_workbench.cpp
// and in the parts that own each page.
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
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ui/knowledge_browser.h"
#include "app/ui/layout_texts.h"
#include "app/ui/name_workbench.h"
#include "app/ui/pictures.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"

namespace nw::ui {
namespace {

// A row of widgets (and plain label texts) with the given spacing.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, int spacing = 4) {
  auto* row = new QHBoxLayout;
  row->setSpacing(spacing);
  for (QWidget* w : widgets) row->addWidget(w);
  return row;
}

QWidget* Page(QLayout* layout) {
  auto* w = new QWidget;
  w->setLayout(layout);
  return w;
}

// The five-element restriction group: a check box and five radio buttons 金木水火土 with the
// suffix of the group; the radio buttons are exclusive within the group and start disabled, as
// the check box starts unchecked.
QGroupBox* ElementGroup(const char* checkName, const char* caption, int suffix) {
  auto* g = new QGroupBox;
  g->setObjectName(QStringLiteral("五行限定组%1").arg(suffix));
  auto* v = new QVBoxLayout(g);
  v->setContentsMargins(6, 2, 6, 2);
  v->setSpacing(1);
  v->addWidget(MakeCheck(checkName, caption));
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->setContentsMargins(16, 0, 0, 0);
  auto* exclusive = new QButtonGroup(g);
  for (const char* e : {"金", "木", "水", "火", "土"}) {
    QByteArray name = QByteArray("单选框") + e + QByteArray::number(suffix);
    QRadioButton* r = MakeRadio(name.constData(), e);
    r->setEnabled(false);
    exclusive->addButton(r);
    row->addWidget(r);
  }
  row->addStretch(1);
  v->addLayout(row);
  return g;
}

QString ResourceText(const char* path) {
  QFile f(QString::fromLatin1(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QComboBox* Narrow(QComboBox* combo, int width) {
  combo->setFixedWidth(width);
  return combo;
}

QWidget* BuildStrip() {
  QGroupBox* strip = MakeGroup("分组框18", "请设置宝宝相关信息：");
  auto* grid = new QGridLayout(strip);
  grid->setContentsMargins(6, 2, 6, 3);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);

  // Row 1: surname, sex, blood type, birthday.
  QLineEdit* surname = MakeEdit("编辑框_姓1", "王");
  surname->setMaxLength(8);
  surname->setFixedWidth(56);
  QRadioButton* boy = MakeRadio("单选框选择男", "男");
  QRadioButton* girl = MakeRadio("单选框选择女", "女");
  boy->setChecked(true);
  auto* sex = new QButtonGroup(strip);
  sex->addButton(boy);
  sex->addButton(girl);
  QComboBox* blood =
      Narrow(MakeCombo("组合框10_血型", Items({"血型", "A型", "B型", "O型", "AB型"}), U("血型")), 62);

  QGroupBox* birthday = MakeGroup("分组框19", "宝宝生日");
  auto* b = new QHBoxLayout(birthday);
  b->setContentsMargins(6, 0, 6, 2);
  b->setSpacing(2);
  b->addWidget(Narrow(MakeCombo("组合框出生日1", Items({"生日", "预产期", "未知"}), U("生日")), 70));
  QStringList hours = NumberItems(1, 23, true);
  hours.append(QStringLiteral("00"));
  QStringList minutes = NumberItems(1, 59, true);
  minutes.append(QStringLiteral("00"));
  b->addSpacing(4);
  b->addWidget(Narrow(MakeCombo("组合框年1", NumberItems(1970, 2060), QStringLiteral("2012")), 58));
  b->addWidget(MakeLabel("年"));
  b->addWidget(Narrow(MakeCombo("组合框月1", NumberItems(1, 12, true), QStringLiteral("05")), 44));
  b->addWidget(MakeLabel("月"));
  b->addWidget(Narrow(MakeCombo("组合框日1", NumberItems(1, 31, true), QStringLiteral("12")), 44));
  b->addWidget(MakeLabel("日"));
  b->addWidget(Narrow(MakeCombo("组合框时1", hours, QStringLiteral("12")), 44));
  b->addWidget(MakeLabel("时"));
  b->addWidget(Narrow(MakeCombo("组合框分1", minutes, QStringLiteral("12")), 44));
  b->addWidget(MakeLabel("分"));

  auto* row1 =
      Row({MakeLabel("姓氏："), surname, MakeLabel("性别："), boy, girl, MakeLabel("血型："), blood});
  row1->addSpacing(6);
  row1->addWidget(birthday);
  row1->addStretch(1);
  grid->addLayout(row1, 0, 0);

  // Row 2: score threshold, name length, fixed character.
  QLineEdit* score = MakeEdit("编辑框分数", "90");
  score->setFixedWidth(36);
  QGroupBox* length = MakeGroup("分组框23", "名字个数：");
  auto* l = new QHBoxLayout(length);
  l->setContentsMargins(6, 0, 6, 2);
  l->addWidget(Narrow(MakeCombo("组合框设置名字个数", Items({"二字", "三字"}), U("三字")), 58));
  QGroupBox* fixed = MakeGroup("分组框24", "名字限定：");
  auto* f = new QHBoxLayout(fixed);
  f->setContentsMargins(6, 0, 6, 2);
  f->setSpacing(3);
  QComboBox* position = Narrow(MakeCombo("组合框名字限定字位数", Items({"2", "3"}), QStringLiteral("2")), 40);
  QLineEdit* fixedChar = MakeEdit("编辑框限定字", "玉");
  fixedChar->setFixedWidth(36);
  position->setEnabled(false);
  fixedChar->setEnabled(false);
  f->addWidget(MakeCheck("选择框自定义名字", "第"));
  f->addWidget(position);
  f->addWidget(MakeLabel("限定为"));
  f->addWidget(fixedChar);
  f->addWidget(MakeLabel("一般不建议勾选", nullptr, "hint"));
  auto* row2 = Row({MakeCheck("选择框自定义分数", "自动挑选评分为："), score, MakeLabel("分以上的名字")});
  row2->addSpacing(8);
  row2->addWidget(length);
  row2->addSpacing(6);
  row2->addWidget(fixed);
  row2->addStretch(1);
  grid->addLayout(row2, 1, 0);

  // The three commands, stacked beside the first two rows.
  auto* commands = new QVBoxLayout;
  commands->setSpacing(3);
  for (auto [name, caption] : {std::pair{"按钮生成", "生成"}, {"按钮停止", "停止"}, {"按钮导出", "导出"}})
    commands->addWidget(MakeButton(name, caption));
  commands->addStretch(1);
  grid->addLayout(commands, 0, 1, 2, 1);

  // Row 3: the three five-element restriction groups and the note.
  auto* row3 = new QHBoxLayout;
  row3->setSpacing(6);
  row3->addWidget(ElementGroup("选择框第二个字", "第二个字五行限定", 1));
  row3->addWidget(ElementGroup("选择框第三个字", "第三个字五行限定", 2));
  row3->addWidget(ElementGroup("选择框第四个字", "第四个字五行限定", 3));
  QLabel* note =
      MakeLabel("说明：五行限定/自动挑选评分只能在《宝宝取名》下才生效！！！！！", "标签2", "note");
  note->setWordWrap(true);
  row3->addSpacing(6);
  row3->addWidget(note, 1);
  grid->addLayout(row3, 2, 0, 1, 2);
  return strip;
}

QWidget* BuildNamingPage() {
  auto* row = new QHBoxLayout;
  row->addWidget(new ReportList(U("超级列表框1"), {{"", 200}}), 1);
  QGroupBox* pick = MakeGroup("分组框自选列表", "自选列表");
  auto* v = new QVBoxLayout(pick);
  auto* pickList = new QTextEdit;
  pickList->setObjectName(U("超级编辑框1"));
  v->addWidget(pickList);
  row->addWidget(pick, 1);
  return Page(row);
}

QWidget* BuildBirthChartPage() {
  auto* v = new QVBoxLayout;
  QLineEdit* name = MakeEdit("编辑框生辰八字名字");
  name->setFixedWidth(120);
  auto* row = Row({MakeLabel("宝宝名字（不含姓）："), name, MakeButton("按钮_开始算命", "开始算命")});
  row->addStretch(1);
  v->addLayout(row);
  QLabel* help = MakeLabel(
      "说明：先在上方“姓氏”框中填好姓氏，再在这里输入名字（不含姓），点击“开始算命”，"
      "即可看到这个名字的详细测算结果；结果中的评分为本软件的评分。",
      "标签8", "hint");
  help->setWordWrap(true);
  v->addWidget(help);
  v->addWidget(MakeMultiEdit("编辑框生辰八字", {}, true), 1);
  return Page(v);
}

QWidget* BuildCombinationPage() {
  auto* grid = new QGridLayout;
  QPlainTextEdit* chars = MakeMultiEdit("编辑框名字", U("圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇"));
  QGroupBox* hint = MakeGroup("分组框提示", "提示：");
  auto* h = new QVBoxLayout(hint);
  QLabel* hintText = MakeLabel("请输入要用于取名的汉字。格式随意，软件会智能提取汉字。");
  hintText->setWordWrap(true);
  h->addWidget(hintText);
  auto* left = new QVBoxLayout;
  left->addWidget(chars, 1);
  left->addWidget(hint);
  grid->addLayout(left, 0, 0);
  grid->addWidget(new ReportList(U("组合模式_超级列表框"), {{"序号", 40},
                                                            {"名字", 70},
                                                            {"汉字拼音", 120},
                                                            {"汉字五行", 75},
                                                            {"汉字笔画", 65},
                                                            {"康熙笔画", 70},
                                                            {"五格", 120},
                                                            {"评分", 40}}),
                  0, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 3);
  return Page(grid);
}

QWidget* BuildScorePage() {
  auto* v = new QVBoxLayout;
  QGroupBox* g = MakeGroup("分组框宝宝名字", "宝宝名字：");
  QLineEdit* name = MakeEdit("编辑框姓名评分");
  name->setFixedWidth(140);
  auto* row = Row({name, MakeButton("按钮名字评分", "开始评分")}, 8);
  row->addStretch(1);
  g->setLayout(row);
  v->addWidget(g);
  QLabel* help = MakeLabel(
      "在上方“姓氏”框中填好姓氏，在这里输入名字（不含姓），点击“开始评分”，"
      "即可看到姓名的五格数理、三才配置与宝宝生辰八字的详细评分。",
      "标签名字评分说明", "hint");
  help->setWordWrap(true);
  v->addWidget(help);
  v->addStretch(1);
  return Page(v);
}

QWidget* BuildFavouritesPage() {
  auto* v = new QVBoxLayout;
  v->addWidget(new ReportList(U("超级列表框3"), {{"序号", 50},
                                                 {"名字", 90},
                                                 {"汉字拼音", 120},
                                                 {"汉字五行", 120},
                                                 {"汉字笔画", 120},
                                                 {"康熙笔画", 120},
                                                 {"五格", 170},
                                                 {"评分", 50}}));
  return Page(v);
}

QWidget* BuildKnowledgePage(QTreeWidget*& tree) {
  auto* v = new QVBoxLayout;
  auto* split = new QSplitter(Qt::Horizontal);
  tree = new QTreeWidget;
  tree->setObjectName(U("树型框1"));
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(false);
  tree->setUniformRowHeights(true);
  split->addWidget(tree);
  split->addWidget(KnowledgeBrowserPane("超文本浏览框3"));
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 2);
  split->setSizes({260, 600});
  v->addWidget(split, 1);
  auto* progress = new QProgressBar;
  progress->setObjectName(U("进度条1"));
  progress->setRange(0, 100);
  progress->setValue(0);
  progress->setTextVisible(false);
  auto* row = Row({MakeLabel("", "透明标签生成结果")});
  row->addWidget(progress, 1);
  v->addLayout(row);
  return Page(v);
}

QWidget* ReadOnlyTextPage(const char* name, const char* resource) {
  auto* v = new QVBoxLayout;
  v->setContentsMargins(4, 4, 4, 4);
  v->addWidget(MakeMultiEdit(name, ResourceText(resource), true));
  return Page(v);
}

QWidget* BrowserPage(const char* name) {
  auto* v = new QVBoxLayout;
  v->setContentsMargins(4, 4, 4, 4);
  v->addWidget(KnowledgeBrowserPane(name));
  return Page(v);
}

QWidget* BoyOrGirlPage() {
  auto* v = new QVBoxLayout;
  QGroupBox* offline = MakeGroup("分组框清宫表", "按清宫表推算");
  auto* o = new QHBoxLayout(offline);
  QLineEdit* name1 = MakeEdit("编辑框生男生女名字1");
  name1->setFixedWidth(90);
  o->addWidget(MakeLabel("您的名字："));
  o->addWidget(name1);
  o->addWidget(MakeLabel("母亲年龄："));
  o->addWidget(MakeCombo("组合框生男生女岁数1", NumberItems(18, 45), QStringLiteral("22")));
  o->addWidget(MakeLabel("想要："));
  o->addWidget(MakeCombo("组合框生男生女男女", Items({"小王子", "小公主"}), U("小王子")));
  o->addWidget(MakeButton("按钮开始想要男女推算", "开始推算"));
  o->addStretch(1);
  v->addWidget(offline);
  QGroupBox* online = MakeGroup("分组框在线预测", "在线预测生男生女");
  auto* n = new QHBoxLayout(online);
  QLineEdit* name = MakeEdit("编辑框生男生女名字");
  name->setFixedWidth(90);
  n->addWidget(MakeLabel("母亲名字："));
  n->addWidget(name);
  n->addWidget(MakeLabel("怀孕时年龄："));
  n->addWidget(MakeCombo("组合框生男生女岁数", NumberItems(18, 45), QStringLiteral("22")));
  n->addWidget(MakeLabel("怀孕月份（农历）："));
  n->addWidget(MakeCombo("组合框生男生女月", NumberItems(1, 12), QStringLiteral("1")));
  n->addWidget(MakeButton("按钮开始推算男女", "开始推算"));
  n->addStretch(1);
  v->addWidget(online);
  v->addWidget(MakeMultiEdit("编辑框生男生女查询结果"), 1);
  return Page(v);
}

// Two choice boxes ("我的…" and "他/她的…"), a button, and what shows the answer.
QHBoxLayout* PairRow(const char* mine, const char* theirs, const char* comboMine, const char* comboTheirs,
                     const QStringList& items, const char* button, const char* caption) {
  auto* row = Row({MakeLabel(mine), MakeCombo(comboMine, items, items.first()), MakeLabel(theirs),
                   MakeCombo(comboTheirs, items, items.first()), MakeButton(button, caption)});
  row->addStretch(1);
  return row;
}

QWidget* BloodTypePage() {
  auto* v = new QVBoxLayout;
  v->addLayout(PairRow("我的血型：", "他/她的血型：", "组合框血型", "组合框血型1",
                       Items({"AB", "A", "B", "O"}), "按钮查看血型配对", "查看"));
  v->addWidget(MakeMultiEdit("编辑框血型配对"), 1);
  return Page(v);
}

QWidget* ZodiacYearPage() {
  auto* v = new QVBoxLayout;
  QStringList items;
  for (const char* a : {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"})
    items.append(U("生肖") + U(a) + U("的2012年的运程 "));
  QComboBox* combo = MakeCombo("组合框生肖人士运程", items, items.first());
  combo->setMinimumWidth(220);
  auto* row = Row({MakeLabel("请选择生肖："), combo});
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(MakeMultiEdit("编辑框龙年总体运势", {}, true), 1);
  return Page(v);
}

QWidget* FingerprintPage() {
  auto* v = new QVBoxLayout;
  QLabel* help = MakeLabel(
      "从左手拇指起到小指，看五个手指的指纹：圆圈状的斗形纹记作 o，簸箕状的箕形纹记作 x，"
      "依次输入五个字母（例如 oxxox）。");
  help->setWordWrap(true);
  v->addWidget(help);
  QLineEdit* code = MakeEdit("编辑框指纹代码");
  code->setFixedWidth(90);
  auto* row = Row({MakeLabel("指纹代码："), code, MakeButton("按钮指纹代码测算", "立刻测算")});
  row->addStretch(1);
  v->addLayout(row);
  auto* result = Row({MakeLabel("您的指纹代码为：", "标签指纹代码为"), MakeLabel("", "标签指纹代码")});
  result->addStretch(1);
  v->addLayout(result);
  QLabel* reading = MakeLabel("", "标签性格解析");
  reading->setWordWrap(true);
  reading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  v->addWidget(reading, 1);
  return Page(v);
}

QWidget* ConstellationPage() {
  auto* v = new QVBoxLayout;
  v->addLayout(PairRow("我的星座：", "他/她的星座：", "组合框星座", "组合框星座1",
                       Items({"白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座", "天秤座", "天蝎座",
                              "射手座", "摩羯座", "水瓶座", "双鱼座"}),
                       "按钮查看星座配对", "开始配对"));
  QLabel* result = MakeLabel("", "标签星座配对结果");
  QLabel* result1 = MakeLabel("", "标签星座配对结果1");
  result->setWordWrap(true);
  result1->setWordWrap(true);
  v->addWidget(result);
  v->addWidget(result1);
  v->addWidget(MakeMultiEdit("编辑框星座配对结果"), 1);
  return Page(v);
}

QWidget* NumberLuckPage() {
  auto* v = new QVBoxLayout;
  QLineEdit* number = MakeEdit("编辑框分析号码");
  number->setFixedWidth(160);
  QRadioButton* mobile = MakeRadio("单选框手机号", "手机号码");
  mobile->setChecked(true);
  auto* row = Row({MakeLabel("号码："), number, MakeRadio("单选框QQ号", "QQ号码"), mobile,
                   MakeRadio("单选框其它号码", "其它号码"), MakeButton("按钮号码吉凶开始分析", "开始分析")});
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(MakeMultiEdit("编辑框分析号码结果"));
  v->addWidget(MakeMultiEdit("编辑框分析号码结果1"));
  v->addWidget(MakeMultiEdit("编辑框分析号码结果2"));
  return Page(v);
}

QWidget* ZodiacPairingPage() {
  auto* v = new QVBoxLayout;
  v->addLayout(PairRow("我的生肖：", "他/她的生肖：", "组合框生肖", "组合框生肖1",
                       Items({"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"}),
                       "按钮查看生肖", "查看配对"));
  v->addWidget(MakeMultiEdit("编辑框生肖查看"), 1);
  return Page(v);
}

QWidget* AcrosticPage() {
  auto* v = new QVBoxLayout;
  QLineEdit* chars = MakeEdit("编辑框_输入汉字", "请输入要藏入诗中的字");
  chars->setFixedWidth(170);
  auto* row = Row({MakeLabel("藏字："), chars,
                   MakeCombo("组合框五言绝句", Items({"五言绝句", "七言律诗"}), U("五言绝句")),
                   MakeCombo("组合框隐藏方式", Items({"藏头", "藏中", "藏尾"}), U("藏头")),
                   MakeButton("按钮开始作诗", "开始作诗"), MakeLabel("", "标签藏头诗提示")});
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(MakeMultiEdit("编辑框_诗词"), 1);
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

QWidget* BuildFunToolsPage(QListWidget*& menu, QTabWidget*& inner) {
  auto* row = new QHBoxLayout;
  menu = new QListWidget;
  menu->setObjectName(U("卷帘式菜单1"));
  const QStringList items = FunMenuItems();
  menu->addItems(items);
  menu->setFixedWidth(150);
  row->addWidget(menu);
  inner = new QTabWidget;
  inner->setObjectName(U("高级选择夹2"));
  inner->tabBar()->hide();
  QWidget* pages[] = {
      ReadOnlyTextPage("编辑框3", ":/texts/auspicious_days_2012.txt"),
      ReadOnlyTextPage("编辑框4", ":/texts/festivals.txt"),
      BoyOrGirlPage(),
      BloodTypePage(),
      ZodiacYearPage(),
      ReadOnlyTextPage("编辑框12", ":/texts/zodiac_years.txt"),
      FingerprintPage(),
      ConstellationPage(),
      BrowserPage("超文本浏览框2"),
      BrowserPage("超文本浏览框4"),
      NumberLuckPage(),
      ZodiacPairingPage(),
      BrowserPage("超文本浏览框6"),
      BrowserPage("超文本浏览框百家姓"),
      AcrosticPage(),
      LunarClockPage(),
  };
  for (int i = 0; i < items.size(); ++i) inner->addTab(pages[i], items[i]);
  row->addWidget(inner, 1);
  return Page(row);
}

QWidget* BuildEnglishPage() {
  auto* v = new QVBoxLayout;
  QGroupBox* g = MakeGroup("分组框英文名", "英文名");
  auto* gv = new QVBoxLayout(g);
  gv->addWidget(new ReportList(U("超级列表框取英文名"), {{"", 730}}));
  v->addWidget(g);
  return Page(v);
}

QWidget* BuildPoetryPage() {
  auto* v = new QVBoxLayout;
  v->setSpacing(4);
  QGroupBox* dynasties = MakeGroup("分组框16", "朝代");
  auto* d = new QHBoxLayout(dynasties);
  d->setContentsMargins(4, 0, 4, 2);
  d->setSpacing(2);
  static const std::pair<const char*, const char*> kDynasties[] = {
      {"超级按钮_先秦", "1.先秦"},      {"超级按钮_汉", "2.汉"},     {"超级按钮_魏晋", "3.魏晋"},
      {"超级按钮_南北朝", "4.南北朝"},  {"超级按钮_隋", "5.隋"},     {"超级按钮_唐", "6.唐"},
      {"超级按钮_宋", "7.宋"},          {"超级按钮_元", "8.元"},     {"超级按钮_辽", "9.辽"},
      {"超级按钮_金", "10.金"},         {"超级按钮_明", "11.明"},    {"超级按钮_清", "12.清"},
      {"超级按钮_现当代", "13.现当代"}, {"超级按钮_不详", "14.不详"}};
  for (auto [name, caption] : kDynasties) {
    QPushButton* b = MakeButton(name, caption);
    b->setProperty("role", QStringLiteral("compact"));
    d->addWidget(b);
  }
  d->addStretch(1);
  v->addWidget(dynasties);

  auto* top = new QHBoxLayout;
  top->addWidget(new ReportList(U("超级列表框诗人"), {{"编号", 40}, {"诗人", 90}}));
  top->addWidget(new ReportList(U("超级列表框诗词标题"), {{"编号", 40}, {"诗词标题", 120}}));
  top->addWidget(MakeMultiEdit("编辑框诗内容"), 1);
  v->addLayout(top, 2);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new ReportList(U("超级列表框诗词模式"), {{"序号", 40},
                                                             {"名字", 60},
                                                             {"汉字拼音", 70},
                                                             {"汉字五行", 80},
                                                             {"汉字笔画", 70},
                                                             {"康熙笔画", 70},
                                                             {"五格", 120},
                                                             {"评分", 40}}),
                    1);
  QGroupBox* commands = MakeGroup("分组框28", "");
  auto* c = new QVBoxLayout(commands);
  c->addWidget(MakeButton("按钮百度搜一下", "百度搜一下"));
  c->addWidget(MakeButton("按钮3", "收藏所选"));
  c->addWidget(MakeButton("按钮打印", "打印"));
  c->addWidget(MakeButton("按钮导出1", "导出"));
  c->addStretch(1);
  bottom->addWidget(commands);
  v->addLayout(bottom, 3);
  auto* progress = new QProgressBar;
  progress->setObjectName(U("进度条诗词模式"));
  progress->setRange(0, 100);
  progress->setValue(0);
  progress->setTextVisible(false);
  v->addWidget(progress);
  return Page(v);
}

QWidget* BuildNicknamePage() {
  auto* v = new QVBoxLayout;
  QLabel* intro = MakeLabel(
      "“小名”一般只在家庭和亲朋好友之间使用。但“小名”却是我们“尊姓大名”的前身。同一小名，不同人使用，数里评价"
      "不同",
      "标签小名说明");
  intro->setWordWrap(true);
  v->addWidget(intro);
  QRadioButton* aa = MakeRadio("单选框AA型", "【AA型】");
  aa->setChecked(true);
  QLineEdit* custom = MakeEdit("编辑框自定义测算");
  custom->setFixedWidth(100);
  custom->setVisible(false);  // a first press of 自定义测算 reveals it
  auto* row = Row({aa, MakeLabel("如(贝贝)"), MakeRadio("单选框小A型", "【小A型】"), MakeLabel("如(小宇)"),
                   MakeRadio("单选框A儿型", "【A儿型】"), MakeLabel("如(花儿)")});
  row->addSpacing(20);
  row->addWidget(MakeButton("按钮自定义测算", "自定义测算"));
  row->addWidget(custom);
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(new ReportList(U("超级列表框取小名"), {{"序号", 45},
                                                      {"小名", 85},
                                                      {"读音", 90},
                                                      {"五行", 85},
                                                      {"康熙笔画", 85},
                                                      {"评价(双击复制)", 390},
                                                      {"吉凶", 58}}),
               1);
  return Page(v);
}

QWidget* BuildIntroPage() {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(24, 16, 24, 12);
  grid->setHorizontalSpacing(24);
  auto* titles = new QVBoxLayout;
  titles->addWidget(MakeLabel("青禾苑取名软件", "标签34", "title"));
  titles->addWidget(MakeLabel("— 给宝宝取个好名字就用青禾苑", "标签35", "slogan"));
  grid->addLayout(titles, 0, 0, 1, 2);
  QLabel* picture = MakeLabel("", "图片框1");
  picture->setPixmap(IntroPicture(180));
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  grid->addWidget(picture, 1, 0, Qt::AlignTop);
  auto* body = new QVBoxLayout;
  body->addWidget(MakeLabel("软件介绍：", "标签5", "heading"));
  QLabel* about = new QLabel(IntroParagraph());
  about->setObjectName(U("标签1"));
  about->setWordWrap(true);
  body->addWidget(about);
  body->addSpacing(6);
  body->addWidget(MakeLabel("特色功能：", "标签3", "heading"));
  QLabel* points = new QLabel(IntroPoints());
  points->setObjectName(U("标签4"));
  points->setWordWrap(true);
  body->addWidget(points);
  body->addStretch(1);
  grid->addLayout(body, 1, 1);
  grid->setColumnStretch(1, 1);
  return Page(grid);
}

}  // namespace

void NameWorkbench::BuildCentral() {
  auto* central = new QWidget;
  central->setObjectName(QStringLiteral("centralWidget"));
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(3);
  v->addWidget(BuildStrip());

  pages_ = new QTabWidget;
  pages_->setObjectName(U("高级选择夹1"));
  QListWidget* funMenu = nullptr;
  QTabWidget* funPages = nullptr;
  QWidget* pages[] = {BuildNamingPage(),
                      BuildBirthChartPage(),
                      BuildCombinationPage(),
                      BuildScorePage(),
                      BuildFavouritesPage(),
                      BuildKnowledgePage(articleTree_),
                      BuildFunToolsPage(funMenu, funPages),
                      BuildEnglishPage(),
                      BuildPoetryPage(),
                      BuildNicknamePage(),
                      BuildIntroPage()};
  const QStringList captions = MainPageCaptions();
  for (int i = 0; i < captions.size(); ++i) pages_->addTab(pages[i], captions[i]);
  v->addWidget(pages_, 1);

  // Buffers and the five-element sets: hidden edit boxes below the visible area.
  for (const char* name :
       {"编辑框金", "编辑框木", "编辑框水", "编辑框火", "编辑框土", "编辑框临时用", "编辑框诗词模式临时用"}) {
    QPlainTextEdit* hidden = MakeMultiEdit(name);
    hidden->setParent(central);
    hidden->setGeometry(0, 2000, 100, 20);
    hidden->hide();
  }
  // The four generation timers, stopped.
  for (const char* name :
       {"时钟取2个字男名字", "时钟取2个字女名字", "时钟取3个字男名字", "时钟取3个字女名字"}) {
    auto* t = new QTimer(this);
    t->setObjectName(U(name));
    t->setInterval(30);
  }
  setCentralWidget(central);

  connect(funMenu, &QListWidget::itemClicked, this,
          [this, funMenu](QListWidgetItem* item) { OnFunMenuItem(funMenu->row(item)); });
  connect(funPages, &QTabWidget::currentChanged, this, &NameWorkbench::OnFunPageChanged);
  WireKnowledgePages(this);
}

}  // namespace nw::ui
