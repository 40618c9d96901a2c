// 名字评分: one name's score report on request.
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

ScorePageWidgets BuildScorePage() {
  ScorePageWidgets w;
  auto* v = new QVBoxLayout;
  QGroupBox* g = MakeGroup("分组框宝宝名字", "宝宝名字：");
  QLineEdit* name = w.givenName = MakeEdit(control::kScoreGivenName);
  name->setFixedWidth(140);
  auto* row = Row({name, w.score = MakeButton(control::kScoreButton, "开始评分")}, 8);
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
  w.root = Page(v);
  return w;
}

}  // namespace nw::ui
