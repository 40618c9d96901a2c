// 宝宝取名: the generated names and the pick list.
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

NamingPageWidgets BuildNamingPage() {
  NamingPageWidgets w;
  auto* row = new QHBoxLayout;
  w.results = new ReportList(U(control::kNamingResults), {{"", 200}});
  row->addWidget(w.results, 1);
  QGroupBox* pick = MakeGroup("分组框自选列表", "选名列表");
  auto* v = new QVBoxLayout(pick);
  auto* pickList = w.pickList = new QTextEdit;
  pickList->setObjectName(U(control::kPickList));
  v->addWidget(pickList);
  row->addWidget(pick, 1);
  w.root = Page(row);
  return w;
}

}  // namespace nw::ui
