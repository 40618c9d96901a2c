// 介绍: the program's introduction.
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
#include "nw_version.h"
#include "text/licences.h"

namespace nw::ui {

IntroPageWidgets BuildIntroPage() {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(24, 10, 24, 6);
  grid->setHorizontalSpacing(24);
  auto* titles = new QVBoxLayout;
  titles->addWidget(MakeLabel("青禾苑取名软件", "标签34", "title"));
  titles->addWidget(MakeLabel("— 给宝宝取个好名字就用青禾苑", "标签35", "slogan"));
  grid->addLayout(titles, 0, 0, 1, 2);
  QLabel* picture = MakeLabel("", "图片框1");
  picture->setPixmap(IntroPicture(180));
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  grid->addWidget(picture, 1, 0, Qt::AlignTop);
  auto* body = new QVBoxLayout;
  body->addWidget(MakeLabel("软件介绍：", "标签5", "heading"));
  QLabel* about = new QLabel(IntroParagraph());
  about->setObjectName(U("标签1"));
  about->setWordWrap(true);
  about->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  body->addWidget(about);
  body->addSpacing(2);
  body->addWidget(MakeLabel("特色功能：", "标签3", "heading"));
  QLabel* points = new QLabel(IntroPoints());
  points->setObjectName(U("标签4"));
  points->setWordWrap(true);
  points->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  body->addWidget(points);
  body->addSpacing(2);
  // Where the data comes from and under which licence: the package's copyright file.
  body->addWidget(MakeLabel("数据来源与许可：", "标签许可标题", "heading"));
  // A box that scrolls, so the page keeps its size however long the list grows.
  auto* licences = new QPlainTextEdit(FromGbk(LicenceNoticeText()));
  licences->setObjectName(U("编辑框许可"));
  licences->setReadOnly(true);
  // The box gives way when the window is short, never the texts above it (they would be cut).
  licences->setMinimumHeight(44);
  licences->setMaximumHeight(120);
  licences->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  body->addWidget(licences, 1);
  // The about text's version: the project version, the same one namecli --version prints.
  body->addWidget(MakeLabel("版本 " NW_VERSION, "标签版本"));
  grid->addLayout(body, 1, 1);
  grid->setColumnStretch(1, 1);
  return {Page(grid)};
}

}  // namespace nw::ui
