// Layout pieces the page builders share.
#include "app/ui/pages/page_parts.h"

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
#include "app/ui/pages/pages.h"
#include "app/ui/pictures.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"

namespace nw::ui {

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, int spacing) {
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

QGroupBox* ElementGroup(const char* checkName, const char* caption, int suffix, QCheckBox*& check,
                        QRadioButton* radios[5]) {
  auto* g = new QGroupBox;
  g->setObjectName(QStringLiteral("五行限定组%1").arg(suffix));
  auto* v = new QVBoxLayout(g);
  v->setContentsMargins(6, 2, 6, 2);
  v->setSpacing(1);
  check = MakeCheck(checkName, caption);
  v->addWidget(check);
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->setContentsMargins(16, 0, 0, 0);
  auto* exclusive = new QButtonGroup(g);
  for (int i = 0; i < 5; ++i) {
    const char* e = control::kElementLetters[i];
    QByteArray name = QByteArray("单选框") + e + QByteArray::number(suffix);
    QRadioButton* r = MakeRadio(name.constData(), e);
    radios[i] = r;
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

}  // namespace nw::ui
