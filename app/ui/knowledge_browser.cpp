#include "app/ui/knowledge_browser.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <thread>

#include "net/http.h"
#include "text/config.h"
#include "text/gbk.h"

namespace nw::ui {
namespace {

int PortOf(const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); }

Result<std::string> DefaultFetch(const std::string& address) {
  net::WebOptions o;
  o.post = false;
  o.redirects = false;  // a redirect could leave the site
  o.limit = std::chrono::seconds(20);
  return net::WebRequest(address, "", o);
}

}  // namespace

KnowledgeBrowser::KnowledgeBrowser(QWidget* parent) : QTextBrowser(parent), fetch_(DefaultFetch) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  SetSite(QString::fromStdString(config::Value("NW_KNOWLEDGE_SITE")));
  connect(this, &QTextBrowser::anchorClicked, this, &KnowledgeBrowser::Clicked);
}

void KnowledgeBrowser::SetSite(const QString& base) {
  site_ = QUrl(base.trimmed());
  if (site_.path().isEmpty()) site_.setPath(QStringLiteral("/"));
}

bool KnowledgeBrowser::Follows(const QUrl& url) const {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && site_.isValid() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         scheme == site_.scheme().toLower() && url.host().compare(site_.host(), Qt::CaseInsensitive) == 0 &&
         PortOf(url) == PortOf(site_) && url.userInfo().isEmpty();
}

bool KnowledgeBrowser::Open(const QString& address) {
  const QUrl url = site_.resolved(QUrl(address));
  if (!Follows(url)) {
    emit linkRefused(url);
    return false;
  }
  if (current_.isValid()) back_.push_back(current_);
  forward_.clear();
  Load(url);
  return true;
}

void KnowledgeBrowser::Clicked(const QUrl& link) {
  const QUrl url = (current_.isValid() ? current_ : site_).resolved(link);
  // A link to a place on the same page only scrolls.
  if (url.adjusted(QUrl::RemoveFragment) == current_.adjusted(QUrl::RemoveFragment) && url.hasFragment() &&
      !loading()) {
    scrollToAnchor(url.fragment());
    return;
  }
  Open(url.toString());
}

void KnowledgeBrowser::backward() {
  if (back_.empty()) return;
  if (current_.isValid()) forward_.push_back(current_);
  QUrl url = back_.back();
  back_.pop_back();
  Load(url);
}

void KnowledgeBrowser::forward() {
  if (forward_.empty()) return;
  if (current_.isValid()) back_.push_back(current_);
  QUrl url = forward_.back();
  forward_.pop_back();
  Load(url);
}

void KnowledgeBrowser::reload() {
  if (current_.isValid()) Load(current_);
}

QString KnowledgeBrowser::NoAnswerText(const QUrl& url) {
  return QStringLiteral("知识页面服务没有回应（%1），请确认服务已启动、地址设置正确后重试。")
      .arg(url.toString(QUrl::RemoveFragment));
}

void KnowledgeBrowser::Load(const QUrl& url) {
  current_ = url;
  const quint64 ticket = ++ticket_;
  loading_ = ticket;
  emit backwardAvailable(CanGoBack());
  emit forwardAvailable(CanGoForward());
  const std::string address = url.toString(QUrl::RemoveFragment).toStdString();
  QPointer<KnowledgeBrowser> self(this);
  Fetch fetch = fetch_;
  // The transfer runs on its own thread; its result comes back as an event of the window thread,
  // where the box is checked to still exist.
  std::thread([self, fetch, address, ticket, url] {
    Result<std::string> bytes = fetch(address);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app,
        [self, ticket, url, bytes = std::move(bytes)] {
          if (self) self->Arrived(ticket, url, bytes);
        },
        Qt::QueuedConnection);
  }).detach();
}

void KnowledgeBrowser::Arrived(quint64 ticket, const QUrl& url, const Result<std::string>& bytes) {
  if (ticket != ticket_) {  // a later page was asked for meanwhile
    emit answerDropped(url);
    return;
  }
  loading_ = 0;
  const bool answered = bytes.ok();
  const std::string page = answered ? bytes->substr(0, bytes->find('\0')) : std::string();
  if (answered)
    setHtml(QString::fromStdString(GbkToUtf8(page)));
  else
    setHtml(QStringLiteral("<p>%1</p>").arg(NoAnswerText(url).toHtmlEscaped()));
  if (answered && url.hasFragment()) scrollToAnchor(url.fragment());
  emit pageShown(url, answered);
}

QVariant KnowledgeBrowser::loadResource(int, const QUrl&) { return {}; }

void KnowledgeBrowser::showEvent(QShowEvent* event) {
  QTextBrowser::showEvent(event);
  if (!start_.isEmpty() && !current_.isValid()) Open(start_);
}

QString ArticlePath(int n) { return QStringLiteral("/P20090828/page2/2009_05_09_%1.htm").arg(n); }

QWidget* KnowledgeBrowserPane(const char* name, KnowledgeBrowser** box) {
  auto* pane = new QWidget;
  auto* v = new QVBoxLayout(pane);
  v->setContentsMargins(0, 0, 0, 0);
  auto* browser = new KnowledgeBrowser;
  browser->setObjectName(QString::fromUtf8(name));
  auto* row = new QHBoxLayout;
  auto* back = new QPushButton(QStringLiteral("后退"));
  auto* fwd = new QPushButton(QStringLiteral("前进"));
  back->setObjectName(QString::fromUtf8(name) + QStringLiteral("后退"));
  fwd->setObjectName(QString::fromUtf8(name) + QStringLiteral("前进"));
  back->setEnabled(false);
  fwd->setEnabled(false);
  QObject::connect(back, &QPushButton::clicked, browser, &KnowledgeBrowser::backward);
  QObject::connect(fwd, &QPushButton::clicked, browser, &KnowledgeBrowser::forward);
  QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  QObject::connect(browser, &QTextBrowser::forwardAvailable, fwd, &QPushButton::setEnabled);
  row->addWidget(back);
  row->addWidget(fwd);
  row->addStretch(1);
  v->addLayout(row);
  v->addWidget(browser, 1);
  if (box) *box = browser;
  return pane;
}

void WireArticleTree(QTreeWidget* tree, KnowledgeBrowser* box) {
  QObject::connect(tree, &QTreeWidget::currentItemChanged, box, [box](QTreeWidgetItem* item) {
    if (!item) return;
    const int n = item->data(0, Qt::UserRole).toInt();
    if (n > 0) box->Open(ArticlePath(n));
  });
}

}  // namespace nw::ui
