// 诗词模式: names drawn from poems.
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
#include "app/ui/layout_texts.h"
#include "app/ui/pages/page_parts.h"
#include "app/ui/pages/pages.h"
#include "app/ui/pictures.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"

namespace nw::ui {

PoetryPageWidgets BuildPoetryPage() {
  PoetryPageWidgets w;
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
  int n = 0;
  for (auto [name, caption] : kDynasties) {
    QPushButton* b = w.dynasties[static_cast<std::size_t>(n++)] = MakeButton(name, caption);
    b->setProperty("role", QStringLiteral("compact"));
    d->addWidget(b);
  }
  d->addStretch(1);
  v->addWidget(dynasties);

  auto* top = new QHBoxLayout;
  w.poets = new ReportList(U("超级列表框诗人"), {{"编号", 40}, {"诗人", 90}});
  w.titles = new ReportList(U("超级列表框诗词标题"), {{"编号", 40}, {"诗词标题", 120}});
  w.poem = MakeMultiEdit(control::kPoem);
  top->addWidget(w.poets);
  top->addWidget(w.titles);
  top->addWidget(w.poem, 1);
  v->addLayout(top, 2);

  auto* bottom = new QHBoxLayout;
  w.results = new ReportList(U(control::kPoetryResults), PoetryColumns());
  w.results->setSelectionMode(QAbstractItemView::ExtendedSelection);  // 收藏所选 keeps several at once
  bottom->addWidget(w.results, 1);
  QGroupBox* commands = MakeGroup("分组框28", "");
  auto* c = new QVBoxLayout(commands);
  c->addWidget(w.search = MakeButton("按钮百度搜一下", "百度搜一下"));
  c->addWidget(w.keep = MakeButton("按钮3", "收藏所选"));
  c->addWidget(w.print = MakeButton(control::kPrint, "打印"));
  c->addWidget(w.exportList = MakeButton(control::kExportList, "导出"));
  c->addStretch(1);
  bottom->addWidget(commands);
  v->addLayout(bottom, 3);
  auto* progress = w.progress = new QProgressBar;
  progress->setObjectName(U("进度条诗词模式"));
  progress->setRange(0, 100);
  progress->setValue(0);
  progress->setTextVisible(false);
  v->addWidget(progress);
  w.root = Page(v);
  return w;
}

}  // namespace nw::ui
