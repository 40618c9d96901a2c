// 取英文名: English names.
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

EnglishPageWidgets BuildEnglishPage() {
  EnglishPageWidgets w;
  auto* v = new QVBoxLayout;
  QGroupBox* g = MakeGroup("分组框英文名", "英文名");
  auto* gv = new QVBoxLayout(g);
  // Name, transliteration, origin and meaning each in a column of its own.
  w.names = new ReportList(U("超级列表框取英文名"), {{"英文名", 110}, {"中文译名", 110}, {"来源", 90}, {"含义", 420}});
  gv->addWidget(w.names);
  v->addWidget(g);
  w.root = Page(v);
  return w;
}

}  // namespace nw::ui
