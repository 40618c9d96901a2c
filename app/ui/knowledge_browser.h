#pragma once
// The browser box of the naming-knowledge pages: a QTextBrowser whose pages come through our
// HTTP client on a worker thread, never from a local file, and which follows links only inside
// the configured site.
#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "text/result.h"

class QTreeWidget;

namespace nw::ui {

class KnowledgeBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  // Gives the page bytes (GBK) of an address, or an error when there was no answer. Runs on a
  // worker thread.
  using Fetch = std::function<Result<std::string>(const std::string& address)>;

  explicit KnowledgeBrowser(QWidget* parent = nullptr);

  // The site's http base address, e.g. "http://127.0.0.1:8766"; by default the configured one.
  void SetSite(const QString& base);
  QUrl site() const { return site_; }
  void SetFetch(Fetch fetch) { fetch_ = std::move(fetch); }

  // Opens a page of the site (a full address or a path such as "/P20090828/html/").
  // False, with nothing loaded, when the address lies outside the site.
  bool Open(const QString& address);
  QUrl address() const { return current_; }
  bool Follows(const QUrl& url) const;
  bool CanGoBack() const { return !back_.empty(); }
  bool CanGoForward() const { return !forward_.empty(); }
  bool loading() const { return loading_ != 0; }

  // A page opened the first time the box is shown, unless one was opened before.
  void SetStartPage(const QString& address) { start_ = address; }

  // The line shown when the site gives no page.
  static QString NoAnswerText(const QUrl& url);

 public slots:
  void backward() override;
  void forward() override;
  void reload() override;

 signals:
  void pageShown(const QUrl& url, bool answered);
  void linkRefused(const QUrl& url);
  // An answer that came after a later page was asked for, and was not shown.
  void answerDropped(const QUrl& url);

 protected:
  // Resources the page names (pictures, style sheets) are not read from disk or elsewhere.
  QVariant loadResource(int type, const QUrl& name) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Clicked(const QUrl& link);
  void Load(const QUrl& url);
  void Arrived(quint64 ticket, const QUrl& url, const Result<std::string>& bytes);

  QUrl site_, current_;
  std::vector<QUrl> back_, forward_;
  Fetch fetch_;
  quint64 ticket_ = 0, loading_ = 0;
  QString start_;
};

// The box named `name` under back and forward buttons, as one widget.
QWidget* KnowledgeBrowserPane(const char* name, KnowledgeBrowser** box = nullptr);

// Wires the article tree to its box: selecting an item opens the article numbered by its data.
void WireArticleTree(QTreeWidget* tree, KnowledgeBrowser* box);

// The article page path for the tree item numbered `n`.
QString ArticlePath(int n);

}  // namespace nw::ui
