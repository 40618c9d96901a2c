// 取小名: nicknames.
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

NicknamePageWidgets BuildNicknamePage() {
  NicknamePageWidgets w;
  auto* v = new QVBoxLayout;
  QLabel* intro = MakeLabel(
      "“小名”一般只在家庭和亲朋好友之间使用。但“小名”却是我们“尊姓大名”的前身。同一小名，不同人使用，数里评价"
      "不同",
      "标签小名说明");
  intro->setWordWrap(true);
  v->addWidget(intro);
  QRadioButton* aa = w.doubled = MakeRadio("单选框AA型", "【AA型】");
  aa->setChecked(true);
  QLineEdit* custom = w.custom = MakeEdit("编辑框自定义测算");
  custom->setFixedWidth(100);
  custom->setVisible(false);  // a first press of 自定义测算 reveals it
  w.little = MakeRadio("单选框小A型", "【小A型】");
  w.er = MakeRadio("单选框A儿型", "【A儿型】");
  auto* row = Row({aa, MakeLabel("如(贝贝)"), w.little, MakeLabel("如(小宇)"), w.er, MakeLabel("如(花儿)")});
  row->addSpacing(20);
  w.customButton = MakeButton("按钮自定义测算", "自定义测算");
  row->addWidget(w.customButton);
  row->addWidget(custom);
  row->addStretch(1);
  v->addLayout(row);
  w.list = new ReportList(U("超级列表框取小名"), {{"序号", 45},
                                                  {"小名", 85},
                                                  {"读音", 90},
                                                  {"五行", 85},
                                                  {"康熙笔画", 85},
                                                  {"评价(双击复制)", 390},
                                                  {"吉凶", 58}});
  v->addWidget(w.list, 1);
  w.root = Page(v);
  return w;
}

}  // namespace nw::ui
