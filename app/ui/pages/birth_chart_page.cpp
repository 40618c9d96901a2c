// 生辰八字: a given name's birth chart reading.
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

BirthChartPageWidgets BuildBirthChartPage() {
  BirthChartPageWidgets w;
  auto* v = new QVBoxLayout;
  QLineEdit* name = w.givenName = MakeEdit("编辑框生辰八字名字");
  name->setFixedWidth(120);
  auto* row =
      Row({MakeLabel("宝宝名字（不含姓）："), name, w.start = MakeButton("按钮_开始算命", "开始算命")});
  row->addStretch(1);
  v->addLayout(row);
  QLabel* help = MakeLabel(
      "说明：先在上方“姓氏”框中填好姓氏，再在这里输入名字（不含姓），点击“开始算命”，"
      "即可看到这个名字的详细测算结果；结果中的评分为本软件的评分。",
      "标签8", "hint");
  help->setWordWrap(true);
  v->addWidget(help);
  w.result = MakeMultiEdit("编辑框生辰八字", {}, true);
  v->addWidget(w.result, 1);
  w.root = Page(v);
  return w;
}

}  // namespace nw::ui
