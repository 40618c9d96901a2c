// 自选列表: the favourites kept in table mz.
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

FavouritesPageWidgets BuildFavouritesPage() {
  FavouritesPageWidgets w;
  auto* v = new QVBoxLayout;
  w.list = new ReportList(U(control::kFavouritesList), FavouritesColumns());
  v->addWidget(w.list);
  w.root = Page(v);
  return w;
}

}  // namespace nw::ui
