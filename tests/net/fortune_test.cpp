#include "net/fortune.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "net/http.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_support.h"

namespace nw::net::fortune {
namespace {

using test::gbk;
using test::LocalHttpServer;

// Points every fortune service at one fake server for the test's life.
class FakeServices {
 public:
  explicit FakeServices(LocalHttpServer::Handler handler = {}) : server_(std::move(handler)) {
    for (const char* name : kNames) setenv(name, (server_.base() + "/").c_str(), 1);
  }
  ~FakeServices() {
    for (const char* name : kNames) unsetenv(name);
  }
  LocalHttpServer& server() { return server_; }

 private:
  static constexpr const char* kNames[] = {"NW_NAME_TEST_SERVICE", "NW_FORTUNE_SERVICE", "NW_PAIRING_SERVICE",
                                           "NW_ZODIAC_PAIRING_SERVICE", "NW_POEM_SERVICE"};
  LocalHttpServer server_;
};

TEST(FortuneRequests, EachToolPostsItsExactPathAndBody) {
  setenv("NW_BLOOD_APP_ID", "0123456789abcdef", 1);
  setenv("NW_BLOOD_USER", "1234567890", 1);
  setenv("NW_BLOOD_SIGNATURE", "0123456789abcdef0123456789ABCDEF", 1);
  struct Case {
    Request request;
    std::string target, body;
  } cases[] = {
      {NameTestRequest(gbk("王"), gbk("浩")), "/name2.php",
       "xing=%CD%F5&ming=%BA%C6&Input=%BF%AA%CA%BC%B2%E2%CA%D4"},
      {BoyOrGirlRequest(gbk("李丽"), "22", "1"), "/yuce/snsn.asp",
       "act=ok&cs=1&mqname=%C0%EE%C0%F6&nn=22&yue=1&sub=%BF%AA%CA%BC%CD%C6%CB%E3"},
      // Ages and months go in as typed, even when they are not numbers.
      {BoyOrGirlRequest("", "4 5", "x&y"), "/yuce/snsn.asp",
       "act=ok&cs=1&mqname=&nn=4 5&yue=x&y&sub=%BF%AA%CA%BC%CD%C6%CB%E3"},
      {BloodTypeRequest("AB", "O"),
       "/xuexing/"
       "index.asp?canvas_pos=search&keyword=%E8%A1%80%E5%9E%8B%E9%85%8D%E5%AF%B9&app_qid=0123456789abcdef"
       "&app_sid=1179&app_cid=0&bd_user=1234567890&bd_sig=0123456789abcdef0123456789ABCDEF",
       "chk=xuexingpeidui&p3=AB&p4=O&imageField.x=39&imageField.y=12"},
      {FingerprintRequest("oxxox"), "/yuce/zwsm.asp", "act=ok&zwdm=oxxox&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3"},
      {FingerprintRequest("ox"), "/yuce/zwsm.asp", "act=ok&zwdm=ox&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3"},
      {ConstellationRequest(gbk("白羊座"), gbk("双鱼座")), "/starpd/index.asp",
       "chk=xingzuopeidui&p1=%B0%D7%D1%F2%D7%F9&p2=%CB%AB%D3%E3%D7%F9&imgbtngo.x=51&imgbtngo.y=18"},
      {NumberLuckRequest("138 0013 8000", NumberKind::Mobile), "/yuce/hmjx.asp",
       "act=ok&word=13800138000&k=%CA%D6%BB%FA%BA%C5%C2%EB&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"},
      {NumberLuckRequest("12345", NumberKind::QQ), "/yuce/hmjx.asp",
       "act=ok&word=12345&k=QQ%BA%C5%C2%EB&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"},
      // Other numbers: an empty kind, a bare Submit1, then Submit1 with its value.
      {NumberLuckRequest("8888", NumberKind::Other), "/yuce/hmjx.asp",
       "act=ok&word=8888&k=&Submit1&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"},
      {NumberLuckRequest("8888", NumberKind::None), "/yuce/hmjx.asp",
       "act=ok&word=8888&k=&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"},
      // The animals go in as raw GBK.
      {ZodiacPairingRequest(gbk("鼠"), gbk("牛")), "/shengxiaopeidui.asp",
       "chk=shengxiaopeidui&p5=" + gbk("鼠") + "&p6=" + gbk("牛") + "&Submit=%BF%EC%CB%D9%C5%E4%B6%D4"},
      {AcrosticRequest(gbk("春天"), gbk("五言绝句"), gbk("藏头")), "/baiduapp/cts.php",
       "yingcz=%B4%BA%CC%EC&cipaiid=5&poemC_type=cangtou"},
      {AcrosticRequest(gbk("月"), gbk("七言律诗"), gbk("藏中")), "/baiduapp/cts.php",
       "yingcz=%D4%C2&cipaiid=7&poemC_type=cangzhong"},
      {AcrosticRequest(gbk("月"), "", gbk("藏尾")), "/baiduapp/cts.php",
       "yingcz=%D4%C2&cipaiid=7&poemC_type=cangwei"},
      {AcrosticRequest(gbk("月"), gbk("五言绝句"), gbk("其它")), "/baiduapp/cts.php",
       "yingcz=%D4%C2&cipaiid=5&poemC_type="},
  };
  FakeServices fake;
  const NetSettings net;
  for (const auto& c : cases) (void)Ask(net, c.request);
  unsetenv("NW_BLOOD_APP_ID");
  unsetenv("NW_BLOOD_USER");
  unsetenv("NW_BLOOD_SIGNATURE");
  auto seen = fake.server().requests();
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].method, "POST");
    EXPECT_EQ(seen[i].target, cases[i].target);
    EXPECT_EQ(seen[i].body, cases[i].body);
  }
}

TEST(FortuneRequests, BaseAddressesAreConfigurationWithOurServiceAsDefault) {
  for (auto s : {Service::NameTest, Service::Fortune, Service::Pairing, Service::ZodiacPairing, Service::Poem,
                 Service::Knowledge})
    EXPECT_EQ(BaseAddress(s), "http://127.0.0.1:8766");
  setenv("NW_POEM_SERVICE", "http://poems.example:81//", 1);
  EXPECT_EQ(BaseAddress(Service::Poem), "http://poems.example:81");
  unsetenv("NW_POEM_SERVICE");
}

TEST(FortunePages, AskGivesThePageUpToItsFirstZeroByte) {
  FakeServices fake(
      [](const auto&, auto&) { return LocalHttpServer::Response(200, std::string("<li>a\0b</li>", 12)); });
  EXPECT_EQ(Ask(NetSettings(), FingerprintRequest("ooooo")).value_or("<failed>"), "<li>a");
}

TEST(FortunePages, NameTestCutsCleansAndPutsOurScoreInPlaceOfTheSites) {
  const std::string page =
      "<html><br><font color=#CC3300><b>\xA3\xA0\xA3\xA0" + gbk("王浩</b></font><br><ul><li>天格 11：") +
      "<font color=green><b>" + gbk("大吉</b></font>&nbsp;说明 88<br><li>总格 88<br>") +
      "</ul><font color=green><b>\xA3\xA0" + gbk("三才</b></font><br><ul><li>总评数理得分：88分 <br>") +
      gbk("<li>更多信息：看书</font></b><br><br></ul>") + std::string(16, ' ') +
      "</span><center><span class=x>tail";
  EXPECT_EQ(test::utf8(NameTestResult(page, "75")),
            "王浩\r\n天格 11：大吉说明 75\r\n总格 75\r\n三才\r\n总评数理得分：75分 \r\n看书");
  // Without the markers nothing is shown; without a site score nothing is replaced.
  EXPECT_EQ(test::utf8(NameTestResult("<html>no analysis</html>", "75")), "no analysis");
  EXPECT_EQ(
      test::utf8(NameTestResult("<br><font color=#CC3300><b>\xA3\xA0\xA3\xA0" + gbk("甲 88") +
                                    "<br><br></ul>" + std::string(16, ' ') + "</span><center><span class=",
                                "75")),
      "甲 88");
}

TEST(FortunePages, CutsOfTheOtherToolsOnPagesWithTheirMarkers) {
  // Boy or girl.
  EXPECT_EQ(
      test::utf8(BoyOrGirlResult(gbk("<font color=\"#0000FF\">亲爱的：宝宝是&nbsp;<font color=\"#FF0000\">"
                                     "小王子</font>的机会大<br>仅供娱乐</font><br><br>rest"))),
      "亲爱的：宝宝是小王子 的机会大\r\n仅供娱乐");
  // Blood type: type line, verdict and reading, each reading break a line break.
  EXPECT_EQ(
      test::utf8(BloodTypeResult(gbk("<div><font color=#FF6666>A型 与 O型</font> <br /><font color=#FF6666>"
                                     "<b>互补型</b></font><br />甲<br>乙</div>"))),
      "配对血型：A型 与 O型\r\n\r\n互补型\r\n\r\n甲\r\n乙");
  // Constellation.
  ConstellationTexts c = ConstellationResult(
      gbk("<div>星座配对结果：白羊座 与 狮子座</div><span><a>返回首页</a></span>一<br>二</div>"
          "<div style=\"border-top:dashed 1px #fff;\">三<br>四<BR>五</div>"));
  EXPECT_EQ(test::utf8(c.verdict), "星座配对结果：白羊座 与 狮子座");
  EXPECT_EQ(test::utf8(c.summary), "一\r\n二");
  EXPECT_EQ(test::utf8(c.reading), "三\r\n四<BR>五");  // only "<br>" as written
  // Number luck: three boxes, each behind its heading.
  NumberLuckTexts n = NumberLuckResult(gbk(
      "<td>您分析的号码：<span class=\"red\">13800138000</span></td>"
      "<td><span class=\"red\">号码吉凶分析：<font color=blue><strong>数理 40</strong></font>，凶</span></td>"
      "<td><span class=\"red\">主人个性分析：</span>稳重</td>"));
  EXPECT_EQ(test::utf8(n.number), "您分析的号码：13800138000");
  EXPECT_EQ(test::utf8(n.luck), "号码吉凶分析：数理 40，凶");
  EXPECT_EQ(test::utf8(n.character), "主人个性分析：稳重");
  // Zodiac: heading with its blanks, then every one-line item; an item broken over lines is lost.
  EXPECT_EQ(test::utf8(ZodiacPairingResult(
                gbk("<td class=t><font color=#FF0000>属鼠&nbsp;与&nbsp;属牛</font></td>\r\n"
                    "<td valign=\"middle\">六合<br>好</td>\r\n<td valign=\"middle\">跨\r\n行</td>\r\n"
                    "<td valign=\"middle\">提醒</td>"))),
            "属鼠  与  属牛\r\n\r\n六合\r\n好\r\n\r\n提醒\r\n");
}

TEST(FortunePages, FingerprintShowsTheCodeOrTheErrorAfterSending) {
  const std::string page = gbk("性格解析：<font color=ff1100>有主见</font>");
  FingerprintCaptions five = FingerprintResult("oxxox", page);
  EXPECT_TRUE(five.valid);
  EXPECT_EQ(five.code, "oxxox");
  EXPECT_EQ(test::utf8(five.reading), "有主见");
  for (const char* shortCode : {"oxxo", "oxx", ""}) {
    FingerprintCaptions c = FingerprintResult(shortCode, page);
    EXPECT_FALSE(c.valid);
    EXPECT_EQ(test::utf8(c.code), "指纹代码出错，请输入5个x或o的字母");
    EXPECT_EQ(c.reading, "");
  }
  // Two Chinese characters are four bytes: an error too.
  EXPECT_FALSE(FingerprintResult(gbk("斗斗"), page).valid);
}

TEST(FortunePages, AcrosticShowsOnlyLinesWithTheRedTag) {
  const std::string page =
      gbk("<ul><li><font style=\"color:red\">春</font>眠不觉晓，</li>"
          "<li>没有标记的句子</li>"
          "<li>处处闻<FONT STYLE=\"color:red\">啼</font>鸟。</li>"
          "<li>夜来<font style=\"color:red\">风</font>雨声</font>，</li></ul>");
  EXPECT_EQ(test::utf8(AcrosticResult(page)), "春眠不觉晓，\r\n夜来风雨声</font>，\r\n");
  EXPECT_EQ(test::utf8(AcrosticResult("<html></html>")), "服务的回答里没有结果");
}

// A page without an answer is never shown as an empty box: the service's own reason, or that
// there was none.
TEST(FortunePages, APageWithoutAnAnswerShowsWhatTheServiceSaid) {
  const std::string none = "服务的回答里没有结果";
  for (const std::string& page : {std::string(), std::string("<html><body>\r\n</body></html>")}) {
    EXPECT_EQ(test::utf8(NameTestResult(page, "90")), none);
    EXPECT_EQ(test::utf8(BoyOrGirlResult(page)), none);
    EXPECT_EQ(test::utf8(BloodTypeResult(page)), none);
    ConstellationTexts c = ConstellationResult(page);
    EXPECT_EQ(test::utf8(c.verdict), none);
    EXPECT_EQ(c.summary + c.reading, "");
    NumberLuckTexts n = NumberLuckResult(page);
    EXPECT_EQ(test::utf8(n.number), none);
    EXPECT_EQ(n.luck + n.character, "");
    EXPECT_EQ(test::utf8(ZodiacPairingResult(page)), none);
    EXPECT_EQ(test::utf8(AcrosticResult(page)), none);
    EXPECT_EQ(test::utf8(FingerprintResult("ooooo", page).reading), none);
  }
  // The refusals as the query service words them: the form's captions stay out.
  const std::string boyOrGirl = gbk(
      "<html>\r\n<head><title>生男生女预测</title></head>\r\n<body>\r\n<form method=\"post\">母亲姓名："
      "<input name=\"mqname\"> <input type=\"submit\" value=\"开始推算\"></form>\r\n<div class=\"jg\">"
      "请填写18到45岁的年龄和1到12的农历月份。</div>\r\n</body>\r\n</html>\r\n");
  EXPECT_EQ(test::utf8(BoyOrGirlResult(boyOrGirl)), "请填写18到45岁的年龄和1到12的农历月份。");
  const std::string numbers = gbk(
      "<body><form></form>\r\n<table class=\"jg\">\r\n<tr><td>请输入要分析的号码（只含数字）。</td></tr>\r\n"
      "</table></body>");
  EXPECT_EQ(test::utf8(NumberLuckResult(numbers).number), "请输入要分析的号码（只含数字）。");
}

}  // namespace
}  // namespace nw::net::fortune
