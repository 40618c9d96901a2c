// 组合模式: names combined from the characters typed in.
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

CombinationPageWidgets BuildCombinationPage() {
  CombinationPageWidgets w;
  auto* grid = new QGridLayout;
  QPlainTextEdit* chars = w.characters =
      MakeMultiEdit("编辑框名字", U("圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇"));
  QGroupBox* hint = MakeGroup("分组框提示", "提示：");
  auto* h = new QVBoxLayout(hint);
  QLabel* hintText = MakeLabel("请输入要用于取名的汉字。格式随意，软件会智能提取汉字。");
  hintText->setWordWrap(true);
  h->addWidget(hintText);
  auto* left = new QVBoxLayout;
  left->addWidget(chars, 1);
  left->addWidget(hint);
  grid->addLayout(left, 0, 0);
  w.results = new ReportList(U(control::kCombinationResults), CombinationColumns());
  grid->addWidget(w.results, 0, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 3);
  w.root = Page(grid);
  return w;
}

}  // namespace nw::ui
