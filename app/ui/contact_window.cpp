#include "app/ui/contact_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/pictures.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"
#include "text/config.h"

namespace nw::ui {

ContactWindow::ContactWindow(ShellContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("ContactWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(U("联系我们"));
  setWindowIcon(ProgramIcon());
  resize(585, 394);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(24, 20, 24, 16);
  v->addWidget(
      MakeLabel("青禾苑取名软件 2013.1 由青禾苑工作室设计制作，感谢您的使用！", "标签致谢", "heading"));
  v->addSpacing(10);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(18);
  QLabel* picture = MakeLabel("", "图片框1");
  picture->setPixmap(BadgePixmap(U("聊"), QColor(0x3f, 0x7f, 0x8c), 72));
  picture->setToolTip(U("点击与客服在线交谈"));
  picture->setCursor(Qt::PointingHandCursor);
  picture->installEventFilter(this);
  grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);
  grid->addWidget(MakeLabel("客服电话：400-000-0000（工作日 9:00—17:30）", "标签客服电话"), 0, 1);
  grid->addWidget(MakeLabel("电子邮件：service@example.com", "标签电子邮件"), 1, 1);
  const QString home = QString::fromStdString(config::Value("NW_HOME_PAGE"));
  QLabel* link =
      new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(home.toHtmlEscaped(), U("访问软件官方主页")));
  link->setObjectName(U("超级链接框1"));
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(link, &QLabel::linkActivated, this, [this](const QString& address) {
    if (context_.openAddress) context_.openAddress(address.toStdString());
  });
  grid->addWidget(link, 2, 1);
  QLabel* note = MakeLabel("使用中有任何问题或建议，欢迎来电、来信，我们会尽快答复。", "标签说明", "hint");
  note->setWordWrap(true);
  grid->addWidget(note, 3, 1);
  grid->setColumnStretch(1, 1);
  v->addLayout(grid);
  v->addStretch(1);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* close = MakeButton("按钮1", "关闭");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  row->addWidget(close);
  v->addLayout(row);
}

bool ContactWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched->objectName() == U("图片框1") && event->type() == QEvent::MouseButtonRelease) {
    if (context_.openAddress) context_.openAddress(config::Value("NW_CHAT_LINK"));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nw::ui
