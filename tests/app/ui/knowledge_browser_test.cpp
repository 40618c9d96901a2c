// The knowledge browser box: pages through the fetch routine, links kept inside the site, history,
// and the line shown when the site does not answer.
#include "app/ui/knowledge_browser.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

#include "text/gbk.h"

namespace nw::ui {
namespace {

const QString kSite = QStringLiteral("http://127.0.0.1:8766");

// A page per path: its path as title, and links to a site page and to another host.
std::string FakePage(const std::string& address) {
  return Utf8ToGbk("<html><body><h2>页面 " + address +
                   "</h2><a href=\"/P20090828/html/\">笔画</a> <a href=\"http://example.com/x.htm\">外站</a> "
                   "<a href=\"http://127.0.0.1:9999/P20090828/html/\">别的端口</a></body></html>");
}

struct Recorder {
  std::mutex m;
  std::vector<std::string> asked;
  KnowledgeBrowser::Fetch fetch() {
    return [this](const std::string& a) -> Result<std::string> {
      std::lock_guard l(m);
      asked.push_back(a);
      return FakePage(a);
    };
  }
  std::size_t count() {
    std::lock_guard l(m);
    return asked.size();
  }
};

bool WaitShown(KnowledgeBrowser& b, QSignalSpy& spy, int n) {
  return QTest::qWaitFor([&] { return spy.count() >= n; }, 10000);
}

TEST(KnowledgeBrowser, LoadsThroughFetchAndGoesBackAndForward) {
  Recorder rec;
  KnowledgeBrowser b;
  b.SetSite(kSite);
  b.SetFetch(rec.fetch());
  QSignalSpy shown(&b, &KnowledgeBrowser::pageShown);
  ASSERT_TRUE(b.Open(QStringLiteral("/P20090828/page2/2009_05_09_7.htm")));
  ASSERT_TRUE(WaitShown(b, shown, 1));
  EXPECT_TRUE(b.toPlainText().contains(
      QStringLiteral("页面 http://127.0.0.1:8766/P20090828/page2/2009_05_09_7.htm")));
  EXPECT_FALSE(b.CanGoBack());

  emit b.anchorClicked(QUrl(QStringLiteral("/P20090828/html/")));
  ASSERT_TRUE(WaitShown(b, shown, 2));
  EXPECT_EQ(b.address().path(), QStringLiteral("/P20090828/html/"));
  ASSERT_TRUE(b.CanGoBack());
  b.backward();
  ASSERT_TRUE(WaitShown(b, shown, 3));
  EXPECT_EQ(b.address().path(), QStringLiteral("/P20090828/page2/2009_05_09_7.htm"));
  ASSERT_TRUE(b.CanGoForward());
  b.forward();
  ASSERT_TRUE(WaitShown(b, shown, 4));
  EXPECT_EQ(b.address().path(), QStringLiteral("/P20090828/html/"));
  EXPECT_EQ(rec.count(), 4u);
}

TEST(KnowledgeBrowser, LinksOutsideTheSiteAreNotFollowed) {
  Recorder rec;
  KnowledgeBrowser b;
  b.SetSite(kSite);
  b.SetFetch(rec.fetch());
  QSignalSpy shown(&b, &KnowledgeBrowser::pageShown);
  QSignalSpy refused(&b, &KnowledgeBrowser::linkRefused);
  ASSERT_TRUE(b.Open(QStringLiteral("/P20090828/html2/")));
  ASSERT_TRUE(WaitShown(b, shown, 1));
  for (const char* link :
       {"http://example.com/x.htm", "http://127.0.0.1:9999/P20090828/html/",
        "https://127.0.0.1:8766/P20090828/html/", "file:///etc/passwd", "ftp://127.0.0.1:8766/a",
        "http://user@127.0.0.1:8766/P20090828/html/", "//example.com/P20090828/html/"})
    emit b.anchorClicked(QUrl(QString::fromUtf8(link)));
  // Refusal happens at the click, before any transfer could start.
  EXPECT_EQ(refused.count(), 7);
  EXPECT_FALSE(b.loading());
  EXPECT_EQ(rec.count(), 1u);
  EXPECT_EQ(b.address().path(), QStringLiteral("/P20090828/html2/"));
  EXPECT_FALSE(b.Open(QStringLiteral("http://example.com/P20090828/html/")));
  // Relative links resolve against the page and stay inside.
  emit b.anchorClicked(QUrl(QStringLiteral("A.htm")));
  ASSERT_TRUE(WaitShown(b, shown, 2));
  EXPECT_EQ(b.address().toString(), QStringLiteral("http://127.0.0.1:8766/P20090828/html2/A.htm"));
}

TEST(KnowledgeBrowser, ADeadServiceShowsTheClearLineWithoutBlocking) {
  // A loopback port that nobody listens on: bound, then closed.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);
  ::close(fd);

  KnowledgeBrowser b;  // the real client
  b.SetSite(QStringLiteral("http://127.0.0.1:%1").arg(port));
  QSignalSpy shown(&b, &KnowledgeBrowser::pageShown);
  ASSERT_TRUE(b.Open(QStringLiteral("/P20090828/page3/index.htm")));
  EXPECT_TRUE(b.loading());  // Open returned before the answer
  ASSERT_TRUE(WaitShown(b, shown, 1));
  EXPECT_FALSE(shown.at(0).at(1).toBool());
  EXPECT_TRUE(b.toPlainText().contains(QStringLiteral("知识页面服务没有回应")));
}

TEST(KnowledgeBrowser, AnOlderAnswerDoesNotReplaceANewerPage) {
  std::atomic<bool> release{false};
  KnowledgeBrowser b;
  b.SetSite(kSite);
  b.SetFetch([&](const std::string& a) -> Result<std::string> {
    if (a.find("slow") != std::string::npos)
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return FakePage(a);
  });
  QSignalSpy shown(&b, &KnowledgeBrowser::pageShown);
  QSignalSpy dropped(&b, &KnowledgeBrowser::answerDropped);
  b.Open(QStringLiteral("/P20090828/slow.htm"));
  b.Open(QStringLiteral("/P20090828/fast.htm"));
  ASSERT_TRUE(WaitShown(b, shown, 1));
  release = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return dropped.count() == 1; }, 10000));
  EXPECT_EQ(dropped.at(0).at(0).toUrl().path(), QStringLiteral("/P20090828/slow.htm"));
  EXPECT_EQ(shown.count(), 1);
  EXPECT_TRUE(b.toPlainText().contains(QStringLiteral("fast.htm")));
}

}  // namespace
}  // namespace nw::ui
