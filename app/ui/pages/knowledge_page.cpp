// 取名知识: the article tree and the article shown.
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
#include <QTreeWidget>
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

KnowledgePageWidgets BuildKnowledgePage() {
  KnowledgePageWidgets w;
  auto* v = new QVBoxLayout;
  auto* split = new QSplitter(Qt::Horizontal);
  QTreeWidget* tree = w.tree = new QTreeWidget;
  tree->setObjectName(U(control::kArticleTree));
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(false);
  tree->setUniformRowHeights(true);
  split->addWidget(tree);
  split->addWidget(KnowledgeBrowserPane("超文本浏览框3", &w.browser));
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 2);
  split->setSizes({260, 600});
  v->addWidget(split, 1);
  auto* progress = w.progress = new QProgressBar;
  progress->setObjectName(U("进度条1"));
  progress->setRange(0, 100);
  progress->setValue(0);
  progress->setTextVisible(false);
  auto* row = Row({MakeLabel("", "透明标签生成结果")});
  row->addWidget(progress, 1);
  v->addLayout(row);
  w.root = Page(v);
  return w;
}

}  // namespace nw::ui
