#include "app/ui/contact_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ui/layout_texts.h"
#include "app/ui/pictures.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"
#include "text/config.h"

namespace nw::ui {

namespace {

// An http(s) address that is not one of the reserved example domains a build starts with.
bool IsRealAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address));
  const QString host = url.host().toLower();
  if ((url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) || host.isEmpty())
    return false;
  for (const char* reserved : {"example.com", "example.org", "example.net"})
    if (host == QLatin1String(reserved) || host.endsWith(QLatin1Char('.') + QLatin1String(reserved))) return false;
  return !host.endsWith(QStringLiteral(".example")) && !host.endsWith(QStringLiteral(".invalid"));
}

}  // namespace

ContactWindow::ContactWindow(ShellContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("ContactWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(U("联系我们"));
  setWindowIcon(ProgramIcon());
  resize(585, 394);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(24, 20, 24, 16);
  QLabel* heading = MakeLabel("", "标签致谢", "heading");
  heading->setText(WindowCaption() + U("，感谢您的使用！"));
  v->addWidget(heading);
  v->addSpacing(10);

  // Only what is true: the page where problems are taken, when this build names a real one.
  const std::string home = config::Value("NW_HOME_PAGE");
  if (IsRealAddress(home)) {
    const QString address = QString::fromStdString(home);
    auto* link = new QLabel(U("遇到问题或有建议，请到软件主页告诉我们：<a href=\"%1\">%2</a>")
                                .arg(address.toHtmlEscaped(), address.toHtmlEscaped()));
    link->setObjectName(U("超级链接框1"));
    link->setWordWrap(true);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(link, &QLabel::linkActivated, this, [this](const QString& target) {
      const std::string to = target.toStdString();
      if (context_.openAddress && context_.openAddress(to)) return;
      if (context_.ask)
        context_.ask({ToGbk(U("没有找到可以打开网页的浏览器，请手动访问：")) + to, ToGbk(U("联系我们")),
                      app::BoxIcon::kInformation, app::BoxButtons::kOk});
    });
    v->addWidget(link);
  }
  QLabel* note = MakeLabel("报告问题时，请写明用的是哪一页、做了什么、看到了什么提示。", "标签说明", "hint");
  note->setWordWrap(true);
  v->addWidget(note);
  v->addStretch(1);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* close = MakeButton("按钮1", "关闭");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  row->addWidget(close);
  v->addLayout(row);
}

}  // namespace nw::ui
