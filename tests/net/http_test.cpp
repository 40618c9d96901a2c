#include "net/http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/support/local_http_server.h"
#include "tests/support/test_support.h"

namespace nw::net {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;

// The body, or the failure's reason in a form no body of these tests has.
std::string Got(const Result<std::string>& r) { return r ? *r : "<failed: " + r.error() + ">"; }

// A flag one thread raises and another waits for (with a bound, so a fault fails, never hangs).
class Signal {
 public:
  void Raise() {
    std::lock_guard lock(m_);
    raised_ = true;
    cv_.notify_all();
  }
  bool Wait(std::chrono::milliseconds bound = 10s) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, bound, [&] { return raised_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool raised_ = false;
};

const std::string kPostAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
const std::string kWebAccept =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";

TEST(AddressSplitting, HostPathAndPort) {
  struct Case {
    const char* address;
    const char* host;
    const char* path;
    int port;
  } cases[] = {
      {"http://WWW.Example.com:8080/a/b.asp?x=1", "www.example.com", "/a/b.asp?x=1", 8080},
      {"http://example.com", "example.com", "/", 80},
      {"example.com/x", "example.com", "/x", 80},
      {"https://secure.example.com/p", "secure.example.com", "/p", 443},
      {"https://secure.example.com:8443/p", "secure.example.com", "/p", 8443},
      // The host is looked for after the scheme, not inside "http".
      {"http://t/index.htm", "t", "/index.htm", 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(HostOfUrl(c.address), c.host);
    EXPECT_EQ(PathOfUrl(c.address), c.path);
    EXPECT_EQ(PortOfUrl(c.address), c.port);
  }
}

TEST(PostWithTimeout, SendsTheExactHeaderBlockAndReturnsTheBody) {
  LocalHttpServer server(
      [](const auto&, auto&) { return LocalHttpServer::Response(200, "\xA1\xA9\xA1\xEE\xCD\xF5"); });
  std::string address = server.base() + "/shujuku/tavisoftdata.asp";
  EXPECT_EQ(Got(PostWithTimeout(address, "AC=12A")), "\xA1\xA9\xA1\xEE\xCD\xF5");
  auto rq = server.requests();
  ASSERT_EQ(rq.size(), 1u);
  EXPECT_EQ(rq[0].head,
            "POST /shujuku/tavisoftdata.asp HTTP/1.1\r\n"
            "Host: 127.0.0.1:" +
                std::to_string(server.port()) +
                "\r\n"
                "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n" +
                kPostAccept + "Referer: " + address + "\r\n" +
                "Accept-Language: zh-cn\r\n"
                "Content-Type: application/x-www-form-urlencoded\r\n"
                "Content-Length: 6\r\n");
  EXPECT_EQ(rq[0].body, "AC=12A");
}

TEST(WebRequest, PrefixesHttpAndSendsTheBrowserHeaderBlock) {
  LocalHttpServer server([](const auto&, auto&) { return LocalHttpServer::Response(200, "page"); });
  std::string address = "127.0.0.1:" + std::to_string(server.port()) + "/cgi/test.php";
  EXPECT_EQ(Got(WebRequest(address, "name=%CD%F5")), "page");
  auto rq = server.requests();
  ASSERT_EQ(rq.size(), 1u);
  EXPECT_EQ(
      rq[0].head,
      "POST /cgi/test.php HTTP/1.1\r\n"
      "Host: 127.0.0.1:" +
          std::to_string(server.port()) +
          "\r\n"
          "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR "
          "3.0.04506.648; .NET CLR 3.5.21022)\r\n" +
          kWebAccept + "Referer: http://" + address + "\r\n" +
          "Accept-Language: zh-cn\r\n"
          "Content-Type: application/x-www-form-urlencoded\r\n"
          "Content-Length: 11\r\n");
}

TEST(HttpRequests, EmptyPostBodyHasNoContentHeaders) {
  LocalHttpServer server;
  EXPECT_EQ(Got(PostWithTimeout(server.base() + "/a", "")), "ok");
  EXPECT_EQ(Got(WebRequest(server.base() + "/b", "")), "ok");
  for (const auto& rq : server.requests()) {
    EXPECT_EQ(rq.head.find("Content-Type"), std::string::npos) << rq.head;
    EXPECT_EQ(rq.head.find("Content-Length"), std::string::npos) << rq.head;
    EXPECT_EQ(rq.method, "POST");
  }
}

TEST(WebRequest, CallerHeadersAgentAndCookies) {
  LocalHttpServer server;
  WebOptions o;
  o.extraHeaders = "User-Agent:  TestAgent/1.0 \r\nReferer: http://elsewhere/\r\n";
  o.cookies = "a=1";
  (void)WebRequest(server.base() + "/c", "x=1", o);
  auto rq = server.requests();
  ASSERT_EQ(rq.size(), 1u);
  const std::string& h = rq[0].head;
  EXPECT_NE(h.find("User-Agent: TestAgent/1.0\r\n"), std::string::npos) << h;
  EXPECT_NE(h.find("Referer: http://elsewhere/\r\n"), std::string::npos) << h;
  EXPECT_EQ(h.find("Referer: " + server.base()), std::string::npos) << h;
  EXPECT_NE(h.find("Cookie: a=1\r\n"), std::string::npos) << h;
}

TEST(HttpRequests, FollowRedirectsUnlessForbidden) {
  LocalHttpServer server([](const LocalHttpServer::Request& rq, auto&) {
    if (rq.target == "/old") return LocalHttpServer::Redirect(302, "/new");
    return LocalHttpServer::Response(200, "new page via " + rq.method);
  });
  // A 302 after a POST is fetched with GET, as browsers do.
  EXPECT_EQ(Got(PostWithTimeout(server.base() + "/old", "a=1")), "new page via GET");
  EXPECT_EQ(Got(WebRequest(server.base() + "/old", "a=1")), "new page via GET");
  WebOptions stay;
  stay.redirects = false;
  EXPECT_EQ(Got(WebRequest(server.base() + "/old", "a=1", stay)), "moved");
}

TEST(HttpRequests, LargeBinaryBodyComesBackByteForByte) {
  std::string big(10 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  LocalHttpServer server([&](const auto&, auto&) { return LocalHttpServer::Response(200, big); });
  std::string a = Got(PostWithTimeout(server.base() + "/big", "x=1"));
  EXPECT_TRUE(a == big) << "size " << a.size();
  std::string b = Got(WebRequest(server.base() + "/big", "x=1"));
  EXPECT_TRUE(b == big) << "size " << b.size();
}

TEST(HttpRequests, AFailedRequestIsToldApartFromAnEmptyReply) {
  int port;
  {
    LocalHttpServer closed;
    port = closed.port();
  }
  std::string address = "http://127.0.0.1:" + std::to_string(port) + "/x";
  for (const Result<std::string>& failed :
       {PostWithTimeout(address, "a=1"), WebRequest(address, "a=1"), WebRequest("   ", "a=1")}) {
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), ConnectionFailedText());
  }
  LocalHttpServer empty([](const auto&, auto&) { return LocalHttpServer::Response(200, ""); });
  EXPECT_EQ(Got(PostWithTimeout(empty.base() + "/e", "a=1")), "");
  EXPECT_EQ(Got(WebRequest(empty.base() + "/e", "a=1")), "");
}

// A server that answers only after `delay`, unless the client hangs up first.
std::string SlowReply(LocalHttpServer::Exchange& ex, std::chrono::milliseconds delay) {
  ex.WaitForClientClose(delay);
  return LocalHttpServer::Response(200, "late");
}

TEST(WebRequest, LimitCountsFromTheStartAndCancelsTheTransfer) {
  std::atomic<bool> hungUp{false};
  Signal answered;
  LocalHttpServer server([&](const auto&, LocalHttpServer::Exchange& ex) {
    hungUp = ex.WaitForClientClose(5s);
    answered.Raise();
    return LocalHttpServer::Response(200, "late");
  });
  WebOptions o;
  o.limit = 300ms;
  int pumped = 0;
  o.pump = [&] {
    ++pumped;
    return true;  // a steady stream of window events does not extend this limit
  };
  const auto page = WebRequest(server.base() + "/slow", "a=1", o);
  EXPECT_FALSE(page);
  EXPECT_EQ(page.error(), TimeoutText());
  EXPECT_GT(pumped, 0);
  // The given-up request was cancelled: the server sees the connection close, not a finished read.
  ASSERT_TRUE(answered.Wait());
  EXPECT_TRUE(hungUp);
  // Only advice the user can follow: there is no setting for the wait.
  EXPECT_EQ(TimeoutText(), test::gbk("等待回答超时：服务可能没有运行，或者网络出了问题。"
                                     "请确认查询服务已启动、网络正常，稍后再试。"));
}

TEST(PostWithTimeout, PeriodRunsOutWithoutEvents) {
  LocalHttpServer server([](const auto&, auto& ex) { return SlowReply(ex, 1500ms); });
  const auto reply = PostWithTimeout(server.base() + "/slow", "a=1", 300ms);
  EXPECT_FALSE(reply);
  EXPECT_EQ(reply.error(), TimeoutText());
}

TEST(PostWithTimeout, EachWindowEventStartsANewPeriod) {
  // The reply is held until the waiting thread has handled 60 events; it looks for events at most
  // every kEventCheckInterval, so that is well past one 300 ms period.
  Signal release;
  LocalHttpServer server([&](const auto&, auto&) {
    release.Wait();
    return LocalHttpServer::Response(200, "late");
  });
  int pumped = 0;
  static_assert(60 * kEventCheckInterval > 300ms);
  const EventPump pump = [&] {
    if (++pumped == 60) release.Raise();
    return true;
  };
  EXPECT_EQ(Got(PostWithTimeout(server.base() + "/slow", "a=1", 300ms, pump)), "late");
  EXPECT_GT(pumped, 0);
}

TEST(PostWithTimeout, HandlersRunDuringTheWaitAndMayNestRequests) {
  // The outer reply waits until the inner request, made from a handler, has been answered.
  Signal innerServed;
  LocalHttpServer server([&](const LocalHttpServer::Request& rq, auto&) {
    if (rq.target == "/outer") innerServed.Wait();
    if (rq.target == "/inner") innerServed.Raise();
    return LocalHttpServer::Response(200, rq.target);
  });
  std::string inner;
  bool nested = false;
  // The inner request waits with the same pump, as a handler on the window thread would.
  EventPump pump;
  pump = [&] {
    if (!nested) {
      nested = true;
      inner = Got(PostWithTimeout(server.base() + "/inner", "b=2", 0, pump));
    }
    return false;
  };
  EXPECT_EQ(Got(PostWithTimeout(server.base() + "/outer", "a=1", 0, pump)), "/outer");
  EXPECT_EQ(inner, "/inner");
}

}  // namespace
}  // namespace nw::net
