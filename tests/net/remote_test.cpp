#include "net/remote.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "net/extract.h"
#include "net/http.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_support.h"
#include "text/config.h"
#include "text/text.h"

namespace nw::net {
namespace {

using test::gbk;
using test::LocalHttpServer;

constexpr const char* kKey = "12,34,56,78,90,11";

TEST(ScrambleText, HandWorkedVectors) {
  // '2' = 50, 50 xor 12 = 62.
  EXPECT_EQ(ScrambleText("2", kKey), "62A");
  // The key numbers in turn, starting again after the sixth: s^12 e^34 l^56 e^78 c^90 t^11 ' '^12.
  EXPECT_EQ(ScrambleText("select ", kKey), "127A71A84A43A57A127A44A");
  // 王 is 0xCD 0xF5: 0xCDF5 as a signed 16-bit number is -12811; -12811 xor 12 = -12807.
  EXPECT_EQ(ScrambleText(gbk("王"), kKey), "-12807A");
  // 々 (0xA1 0xA9 = -24151) after 'a' takes the second key number: -24151 xor 34 = -24181.
  EXPECT_EQ(ScrambleText(gbk("a々"), kKey), "109A-24181A");
  // Code page 936 reads 0x80 (the euro sign) and 0xFF as one-byte characters: 128 xor 12 = 140,
  // then 'a' takes the second number (97 xor 34 = 67); 255 xor 56 = 199.
  EXPECT_EQ(ScrambleText("\x80"
                         "a\xFF",
                         kKey),
            "140A67A199A");
  EXPECT_EQ(ScrambleText("", kKey), "");
}

TEST(UnscrambleText, InvertsAndRejectsWhatCannotBeScrambled) {
  std::string text = gbk("select zuo from zuo where  n_id=6 々☆") + "\x81\x40\x80\xFF";
  EXPECT_EQ(UnscrambleText(ScrambleText(text, kKey), kKey), text);
  EXPECT_EQ(UnscrambleText("", kKey), "");
  for (const char* bad : {"62", "A", "62AX", "62A-", "12A", "156A", "9999999A", "--1A", "62 A", "-12A"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(UnscrambleText(bad, kKey).has_value());
  }
  EXPECT_FALSE(UnscrambleText("62A", "").has_value());
}

TEST(QueryTimestamp, TimeOfDayUnlessTheSecondIsZero) {
  struct Case {
    DateTime clock;
    std::string want;
  } cases[] = {
      {{2024, 5, 6, 9, 5, 7}, "9:5:7☆々☆"}, {{2024, 5, 6, 0, 0, 5}, "0:0:5☆々☆"},
      {{2024, 5, 6, 13, 20, 0}, ""},        {{2024, 5, 6, 13, 0, 0}, ""},
      {{2024, 5, 6, 0, 0, 0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(test::utf8(QueryTimestamp(c.clock)), c.want) << IsoText(c.clock);
}

TEST(ParseServiceClock, MorningAndAfternoonForms) {
  struct Case {
    const char* reply;
    int hour, minute, second;
  } cases[] = {
      {"2024-5-6 下午 1:02:03", 13, 2, 3},   {"2024-5-6 下午 11:59:59", 23, 59, 59},
      {"2024-5-6 下午 12:30:00", 12, 30, 0}, {"2024-5-6 上午 12:05:00", 0, 5, 0},
      {"2024-5-6 上午 9:15:00", 9, 15, 0},   {"2024-05-06 18:07:08", 18, 7, 8},
  };
  for (const auto& c : cases) {
    DateTime t = ParseServiceClock(gbk(c.reply));
    EXPECT_EQ((DateTime{2024, 5, 6, c.hour, c.minute, c.second}), t) << c.reply;
  }
}

// A stand-in service that records the unscrambled queries and answers from a table; `net` holds
// its key and address.
class FakeService {
 public:
  explicit FakeService(std::string key = kKey)
      : key_(std::move(key)), server_([this](const LocalHttpServer::Request& rq, auto&) {
          std::lock_guard lock(mutex_);
          paths_.push_back(rq.target);
          std::string ac, sql;
          for (const auto& field : {std::string("AC="), std::string("&SQL=")}) {
            auto at = rq.body.find(field);
            if (at == std::string::npos) continue;
            auto end = rq.body.find('&', at + field.size());
            std::string v =
                rq.body.substr(at + field.size(), end == std::string::npos ? end : end - at - field.size());
            (field == "AC=" ? ac : sql) = UnscrambleText(v, key_).value_or("?");
          }
          std::string reply;
          if (ac == "3") {
            reply = clock;
          } else {
            queries_.push_back(sql);
            reply = answer;
          }
          return LocalHttpServer::Response(200, reply);
        }) {
    net.SetQueryKey(key_);
    net.SetServiceBase(server_.base() + "/shujuku/");
  }

  std::vector<std::string> queries() {
    std::lock_guard lock(mutex_);
    return queries_;
  }
  std::vector<std::string> paths() {
    std::lock_guard lock(mutex_);
    return paths_;
  }
  std::string base() const { return server_.base(); }

  std::string answer, clock = gbk("2024-5-6 下午 1:02:03");
  NetSettings net;

 private:
  std::string key_;
  std::mutex mutex_;
  std::vector<std::string> queries_, paths_;
  LocalHttpServer server_;
};

// "http://127.0.0.1:<port>" of a port nobody listens on.
std::string ClosedAddress() {
  LocalHttpServer closed;
  return closed.base();
}

TEST(RunRemoteQuery, QueryTextsAndTimestampPrefix) {
  FakeService svc;
  svc.net.SetServerClock({2024, 5, 6, 0, 0, 0});
  (void)BuildSelect(svc.net, "zuo", "zuo", " n_id=6");
  (void)BuildSelect(svc.net, "zuo", "", "");
  (void)BuildSelect(svc.net, "poem", "", "id1=1");
  (void)BuildSelect(svc.net, "sys", "zhuangtai", "");
  svc.net.SetServerClock({2024, 5, 6, 21, 3, 9});
  (void)BuildSelect(svc.net, "poem", "title", "id1= 6 and  id2= 12");
  auto q = svc.queries();
  ASSERT_EQ(q.size(), 5u);
  EXPECT_EQ(q[0], "select zuo from zuo where  n_id=6");
  EXPECT_EQ(q[1], "select * from zuo");
  EXPECT_EQ(q[2], "select * from poem where id1=1");
  EXPECT_EQ(q[3], "select zhuangtai from sys");
  EXPECT_EQ(q[4], "21:3:9" + gbk("☆々☆") + "select title from poem where id1= 6 and  id2= 12");
  EXPECT_EQ(svc.paths()[0], "/shujuku/tavisoftdata.asp");
}

TEST(RemoteValue, FirstValueAfterTheSeparator) {
  FakeService svc;
  NetSettings& net = svc.net;
  svc.answer = gbk("々☆静夜思々☆春晓");
  auto got = [](const Result<std::string>& r) { return r ? *r : "<failed: " + r.error() + ">"; };
  EXPECT_EQ(got(RemoteValue(net, "poem", "title", "id1=6")), gbk("静夜思"));
  EXPECT_EQ(got(BuildSelect(net, "poem", "title", "id1=6")), svc.answer);
  svc.answer = "a|b|c";
  EXPECT_EQ(got(RemoteValue(net, "poem", "title", "", "|")), "b");
  svc.answer = gbk("没有分隔");
  EXPECT_EQ(got(RemoteValue(net, "poem", "title", "")), "");
  // The reply counts only up to its first zero byte.
  svc.answer = gbk("々☆前") + std::string("\0", 1) + gbk("々☆后");
  EXPECT_EQ(got(RemoteValue(net, "poem", "title", "")), gbk("前"));
  EXPECT_EQ(got(BuildSelect(net, "poem", "title", "")), gbk("々☆前"));
  // An empty reply is a value; a service that does not answer is a failure with its reason.
  svc.answer = "";
  EXPECT_EQ(got(BuildSelect(net, "poem", "title", "")), "");
  net.SetServiceBase(ClosedAddress() + "/shujuku/");
  const auto failed = BuildSelect(net, "poem", "title", "");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), ConnectionFailedText());
  EXPECT_FALSE(RemoteValue(net, "poem", "title", ""));
}

TEST(RunRemoteQuery, EachSettingsReachesItsOwnServiceWithItsOwnKeyAndClock) {
  FakeService first, second("3,5,7");
  first.answer = gbk("々☆甲");
  second.answer = gbk("々☆乙");
  second.net.SetServerClock({2024, 5, 6, 9, 5, 7});
  EXPECT_EQ(RemoteValue(first.net, "poem", "title", "").value_or("<failed>"), gbk("甲"));
  EXPECT_EQ(RemoteValue(second.net, "poem", "title", "").value_or("<failed>"), gbk("乙"));
  // Each service read its query with its own key: a query scrambled with the other key reads "?".
  EXPECT_EQ(first.queries(), std::vector<std::string>{"select title from poem"});
  EXPECT_EQ(second.queries(), std::vector<std::string>{gbk("9:5:7☆々☆") + "select title from poem"});
  EXPECT_EQ(first.net.ServerClock(), (DateTime{100, 1, 1, 0, 0, 0}));
}

TEST(ServiceProbe, SetsAddressStartsTheClockAndReadsTheServiceTime) {
  FakeService svc;
  NetSettings net;  // knows neither the address nor the clock yet
  net.SetQueryKey(kKey);
  int timers = 0;
  ASSERT_TRUE(ServiceProbe(net, svc.base() + "/shujuku", "tavisoftdata.asp", [&] { return ++timers == 1; }));
  EXPECT_EQ(timers, 1);
  EXPECT_EQ(net.ServiceBase(), svc.base() + "/shujuku/");
  EXPECT_EQ(net.ServerClock(), (DateTime{2024, 5, 6, 13, 2, 3}));
  for (const auto& p : svc.paths()) EXPECT_EQ(p, "/shujuku/tavisoftdata.asp");

  // No timer, a reply of -1, no reply: the probe fails.
  EXPECT_FALSE(ServiceProbe(net, svc.base() + "/shujuku/", "tavisoftdata.asp", [] { return false; }));
  svc.clock = "-1";
  EXPECT_FALSE(ServiceProbe(net, svc.base() + "/shujuku/", "tavisoftdata.asp", [] { return true; }));
  svc.clock = "";
  EXPECT_FALSE(ServiceProbe(net, svc.base() + "/shujuku/", "tavisoftdata.asp", [] { return true; }));
}

TEST(UpdateCheck, AsksOnlyWhenTheVersionDiffers) {
  FakeService svc;
  const std::string mine = RightBytes(config::Value("NW_FILE_VERSION"), 3);
  struct Seen {
    int asked = 0, ended = 0;
    std::string text, title;
    std::vector<std::string> opened;
  } seen;
  bool answerYes = false;
  UpdateHooks hooks{[&](const std::string& text, const std::string& title) {
                      ++seen.asked;
                      seen.text = text;
                      seen.title = title;
                      return answerYes;
                    },
                    [&](const std::string& address) { seen.opened.push_back(address); },
                    [&] { ++seen.ended; }};

  svc.answer = gbk("々☆") + mine;
  EXPECT_EQ(UpdateCheck(svc.net, hooks), UpdateResult::UpToDate);
  EXPECT_EQ(seen.asked, 0);
  EXPECT_EQ(svc.queries().back(), "select zhuangtai from sys where gongneng='gonggao3'");

  svc.answer = "";  // the service gives nothing: still asked
  EXPECT_EQ(UpdateCheck(svc.net, hooks), UpdateResult::Declined);
  EXPECT_EQ(seen.asked, 1);
  EXPECT_EQ(seen.text, gbk("版本不是最新版本，是否要更新"));
  EXPECT_EQ(seen.title, gbk("提示"));
  EXPECT_EQ(seen.ended, 0);

  answerYes = true;
  svc.answer = gbk("々☆http://127.0.0.1/new");
  EXPECT_EQ(UpdateCheck(svc.net, hooks), UpdateResult::Updating);
  EXPECT_EQ(svc.queries().back(), "select zhuangtai from sys where gongneng='gonggao4'");
  EXPECT_EQ(seen.opened, std::vector<std::string>{"http://127.0.0.1/new"});
  EXPECT_EQ(seen.ended, 1);

  // Anything but a web address is not handed to the default handler.
  for (const char* address : {"C:\\Windows\\system32\\calc.exe", "file:///etc/passwd", "http://x/\nrm"}) {
    svc.answer = gbk("々☆") + address;
    EXPECT_EQ(UpdateCheck(svc.net, hooks), UpdateResult::Updating);
  }
  EXPECT_EQ(seen.opened.size(), 1u);
  EXPECT_EQ(seen.ended, 4);

  // A service that does not answer says nothing about the version: no question, no end.
  svc.net.SetServiceBase(ClosedAddress() + "/shujuku/");
  const int askedBefore = seen.asked;
  EXPECT_EQ(UpdateCheck(svc.net, hooks), UpdateResult::NotChecked);
  EXPECT_EQ(seen.asked, askedBefore);
  EXPECT_EQ(seen.ended, 4);
}

}  // namespace
}  // namespace nw::net
