// The tool buttons against a fake service on 127.0.0.1: what each press sends, and what its result
// controls show.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <map>
#include <thread>

#include "app/fortune_ui/fortune_tools.h"
#include "net/http.h"
#include "tests/app/ui/workbench_fixture.h"
#include "tests/support/local_http_server.h"

namespace nw::ui::testing {
namespace {

using test::gbk;
using test::LocalHttpServer;

// SetUp points every one of these at the fake server and TearDown removes them. The no-service
// test repoints them at port 1 on loopback, where no service answers.
constexpr const char* kServices[] = {"NW_NAME_TEST_SERVICE", "NW_FORTUNE_SERVICE", "NW_PAIRING_SERVICE",
                                     "NW_ZODIAC_PAIRING_SERVICE", "NW_POEM_SERVICE"};

// One page per path, each carrying its tool's markers.
std::string PageFor(const std::string& target) {
  // Built on the first call only. The map is keyed by path alone, so a tool finds its page
  // whatever query string it adds.
  static const std::map<std::string, std::string> pages = {
      {"/name2.php", "<br><font color=#CC3300><b>\xA3\xA0\xA3\xA0" + gbk("总评数理得分：88分 ") +
                         "<br><br></ul>" + std::string(16, ' ') + "</span><center><span class="},
      {"/yuce/snsn.asp",
       gbk("<font color=\"#0000FF\">是&nbsp;<font color=\"#FF0000\">小公主</font>的机会大</font><br><br>")},
      {"/xuexing/index.asp",
       gbk("<font color=#FF6666>AB型 与 AB型</font> <br /><font color=#FF6666><b>知己型</b>"
           "</font><br />甲<br>乙</div>")},
      {"/yuce/zwsm.asp", gbk("性格解析：<font color=ff1100>有主见</font>")},
      {"/starpd/index.asp", gbk("<div>星座配对结果：合相</div><span><a>返回首页</a></span>一<br>二</div>"
                                "<div style=\"border-top:dashed 1px #fff;\">三</div>")},
      {"/yuce/hmjx.asp",
       gbk("<td>您分析的号码：<span class=\"red\">8888</span></td><td><span class=\"red\">"
           "号码吉凶分析：吉</span></td><td><span class=\"red\">主人个性分析：</span>稳</td>")},
      {"/shengxiaopeidui.asp", gbk("<td><font color=#FF0000>属鼠&nbsp;与&nbsp;属鼠</font></td>\n"
                                   "<td valign=\"middle\">同属相</td>")},
      {"/baiduapp/cts.php", gbk("<li><font style=\"color:red\">春</font>眠不觉晓，</li>\n<li>无标记</li>")},
  };
  // "/yuce/snsn.asp?x=1" gives "/yuce/snsn.asp". With no '?', find returns npos and substr keeps
  // the whole target.
  std::string path = target.substr(0, target.find('?'));
  auto it = pages.find(path);
  // A path with no page gets an empty body, which the 200 reply then carries.
  return it == pages.end() ? std::string() : it->second;
}

class FortuneToolsTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    // The last argument 1 overwrites any value already in the environment, so the tools never
    // reach a real service.
    for (const char* name : kServices) setenv(name, server.base().c_str(), 1);
    FortuneServices s;
    // Records each name it is asked to score, as UTF-8, and always answers 75. The first step then
    // sees 75 in the box in place of the page's 88, and sees that the name asked for was surname
    // plus given name.
    s.score = [this](std::string_view name) {
      scored.push_back(GbkToUtf8(name));
      return 75;
    };
    // Shared with the tests, which hang an event pump on it to look at the window during a
    // request's wait.
    s.net = &settings;
    InstallFortuneTools(Window(), std::move(s));
  }
  void TearDown() override {
    for (const char* name : kServices) unsetenv(name);
  }

  // EXPECT rather than ASSERT: a missing widget is reported by its name and the test goes on, with
  // null returned.
  template <typename T>
  T* Named(const char* name) {
    T* t = Find<T>(name);
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  void Press(const char* button) { Named<QPushButton>(button)->click(); }
  std::string Box(const char* name) { return Named<QPlainTextEdit>(name)->toPlainText().toStdString(); }
  std::string Caption(const char* name) { return Named<QLabel>(name)->text().toStdString(); }
  // With no request received, a default Request comes back, so body comparisons fail instead of
  // reading past an empty vector.
  LocalHttpServer::Request Last() {
    auto r = server.requests();
    return r.empty() ? LocalHttpServer::Request{} : r.back();
  }

  // Only the poem path is delayed. Every other path is answered at once with its page from
  // PageFor.
  LocalHttpServer server{[](const LocalHttpServer::Request& r, LocalHttpServer::Exchange&) {
    // The poem takes a while, so the window sees the wait.
    if (r.target == "/baiduapp/cts.php") std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return LocalHttpServer::Response(200, PageFor(r.target));
  }};
  std::vector<std::string> scored;
  net::NetSettings settings;
};

// One run covers every tool except the poem: each step presses a button, checks the form body the
// fake service got, then checks what the window made of that service's page.
TEST_F(FortuneToolsTest, EachButtonSendsItsFormAndShowsItsAnswer) {
  Named<QLineEdit>("编辑框_姓1")->setText(U("王"));
  Named<QLineEdit>("编辑框生辰八字名字")->setText(U("浩"));
  Press("按钮_开始算命");
  EXPECT_EQ(Last().body, "xing=%CD%F5&ming=%BA%C6&Input=%BF%AA%CA%BC%B2%E2%CA%D4");
  EXPECT_EQ(scored, std::vector<std::string>{"王浩"});
  // The page's score text is kept and its number is replaced by the callback's 75.
  EXPECT_EQ(Box("编辑框生辰八字"), "总评数理得分：75分 ");

  Press("按钮开始推算男女");  // defaults: no name, age 22, month 1
  EXPECT_EQ(Last().body, "act=ok&cs=1&mqname=&nn=22&yue=1&sub=%BF%AA%CA%BC%CD%C6%CB%E3");
  // Tags are dropped and &nbsp; becomes a space, hence the space after 小公主.
  EXPECT_EQ(Box("编辑框生男生女查询结果"), "是小公主 的机会大");

  Press("按钮查看血型配对");
  EXPECT_EQ(Last().body, "chk=xuexingpeidui&p3=AB&p4=AB&imageField.x=39&imageField.y=12");
  // The pair is prefixed with 配对血型：, each font part is followed by a blank line, and the trailing
  // <br> lines become single newlines.
  EXPECT_EQ(Box("编辑框血型配对"), "配对血型：AB型 与 AB型\n\n知己型\n\n甲\n乙");

  Named<QLineEdit>("编辑框指纹代码")->setText("oxxox");
  Press("按钮指纹代码测算");
  EXPECT_EQ(Caption("标签指纹代码"), "oxxox");
  EXPECT_EQ(Caption("标签性格解析"), "有主见");
  EXPECT_EQ(Caption("标签指纹代码为"), "您的指纹代码为：");
  Named<QLineEdit>("编辑框指纹代码")->setText("oxx");
  Press("按钮指纹代码测算");
  EXPECT_EQ(Last().body, "act=ok&zwdm=oxx&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3");  // sent all the same
  // A code that is not five letters is still posted, but the caption shows the input error and the
  // 为 caption is emptied.
  EXPECT_EQ(Caption("标签指纹代码"), "指纹代码出错，请输入5个x或o的字母");
  EXPECT_EQ(Caption("标签指纹代码为"), "");

  Press("按钮查看星座配对");
  EXPECT_EQ(Last().body,
            "chk=xingzuopeidui&p1=%B0%D7%D1%F2%D7%F9&p2=%B0%D7%D1%F2%D7%F9&imgbtngo.x=51&imgbtngo.y=18");
  EXPECT_EQ(Caption("标签星座配对结果"), "星座配对结果：合相");
  EXPECT_EQ(Caption("标签星座配对结果1"), "一\n二");
  EXPECT_EQ(Box("编辑框星座配对结果"), "三");

  Named<QLineEdit>("编辑框分析号码")->setText("88 88");
  Named<QRadioButton>("单选框其它号码")->setChecked(true);
  Press("按钮号码吉凶开始分析");
  // The space typed inside the number is removed before sending, and the 其它号码 choice leaves k
  // empty.
  EXPECT_EQ(Last().body, "act=ok&word=8888&k=&Submit1&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6");
  EXPECT_EQ(Box("编辑框分析号码结果"), "您分析的号码：8888");
  EXPECT_EQ(Box("编辑框分析号码结果1"), "号码吉凶分析：吉");
  EXPECT_EQ(Box("编辑框分析号码结果2"), "主人个性分析：稳");

  Press("按钮查看生肖");
  EXPECT_EQ(Last().body,
            "chk=shengxiaopeidui&p5=" + gbk("鼠") + "&p6=" + gbk("鼠") + "&Submit=%BF%EC%CB%D9%C5%E4%B6%D4");
  // Each &nbsp; becomes a space and the cell break becomes a blank line, with the verdict ending
  // in a newline.
  EXPECT_EQ(Box("编辑框生肖查看"), "属鼠  与  属鼠\n\n同属相\n");
}

TEST_F(FortuneToolsTest, AcrosticGuardsItsButtonWhileItWaits) {
  auto* input = Named<QLineEdit>("编辑框_输入汉字");
  QTest::mouseClick(input, Qt::LeftButton);
  EXPECT_EQ(input->text(), "");  // a click empties the box
  input->setText(U("春"));
  auto* button = Named<QPushButton>("按钮开始作诗");
  std::vector<std::pair<bool, std::string>> duringWait;
  // Called during each network wait; it records whether the button is enabled and what the hint
  // says at that moment.
  settings.SetEventPump([&] {
    duringWait.emplace_back(button->isEnabled(), Caption("标签藏头诗提示"));
    return false;
  });
  Press("按钮开始作诗");
  // Removed while the captured locals are still alive, since settings belongs to the fixture and
  // outlives this test body.
  settings.SetEventPump({});
  EXPECT_EQ(Last().body, "yingcz=%B4%BA&cipaiid=5&poemC_type=cangtou");
  ASSERT_FALSE(duringWait.empty());
  for (const auto& [enabled, hint] : duringWait) {
    EXPECT_FALSE(enabled);
    EXPECT_EQ(hint, "请稍后......");
  }
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(Caption("标签藏头诗提示"), "已完成");
  // Only the <li> holding the marked character is kept, with its marker tag removed; the unmarked
  // line is dropped.
  EXPECT_EQ(Box("编辑框_诗词"), "春眠不觉晓，\n");
}

// A service that does not answer is told where the answer would stand, never shown as an empty
// answer.
TEST_F(FortuneToolsTest, NoServiceShowsTheFailure) {
  // Set after SetUp, so this replaces the fake server's address for every tool.
  for (const char* name : kServices) setenv(name, "http://127.0.0.1:1", 1);
  const std::string failed = "网络连接失败，请检查网络是否链接";
  Press("按钮查看血型配对");
  EXPECT_EQ(Box("编辑框血型配对"), failed);
  Press("按钮号码吉凶开始分析");
  EXPECT_EQ(Box("编辑框分析号码结果"), failed);
  // The failure is put in the first result box only; the other boxes stay empty.
  EXPECT_EQ(Box("编辑框分析号码结果1"), "");
  Press("按钮指纹代码测算");
  EXPECT_EQ(Caption("标签指纹代码"), failed);
  Press("按钮开始作诗");
  EXPECT_EQ(Box("编辑框_诗词"), failed);
  // The hint still ends at 已完成 after a failed request.
  EXPECT_EQ(Caption("标签藏头诗提示"), "已完成");
}

// What the service says instead of an answer is shown, and so is a page that is not one; every
// tool shows 请稍后 while it waits.
TEST_F(FortuneToolsTest, RefusalsErrorStatusesAndEmptyPagesAreTold) {
  // A second server for this test alone. It answers two paths with a refusal inside a div of class
  // jg, one with 404, and the rest with an empty 200 page.
  LocalHttpServer refusing{[](const LocalHttpServer::Request& r, LocalHttpServer::Exchange&) {
    const std::string path = r.target.substr(0, r.target.find('?'));
    if (path == "/yuce/snsn.asp") {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));  // long enough to see the wait
      return LocalHttpServer::Response(
          200, gbk("<html><body>\r\n<form method=\"post\">母亲姓名：<input name=\"mqname\"></form>\r\n"
                   "<div class=\"jg\">请填写18到45岁的年龄和1到12的农历月份。</div>\r\n</body></html>"));
    }
    if (path == "/xuexing/index.asp")
      return LocalHttpServer::Response(
          200, gbk("<html><body><form></form><div class=\"jg\">请选择两个血型：A、B、O 或 AB。</div></body></html>"));
    if (path == "/yuce/hmjx.asp") return LocalHttpServer::Response(404, "Not Found");
    return LocalHttpServer::Response(200, "");
  }};
  for (const char* name : kServices) setenv(name, refusing.base().c_str(), 1);
  auto* result = Named<QPlainTextEdit>("编辑框生男生女查询结果");
  std::vector<std::string> duringWait;
  settings.SetEventPump([&] {
    duringWait.push_back(result->toPlainText().toStdString());
    return false;
  });
  // Age 99 lies outside the 18 to 45 that the refusal asks for; the window shows the refusal text,
  // not the whole page.
  Named<QComboBox>("组合框生男生女岁数")->setEditText("99");
  Press("按钮开始推算男女");
  settings.SetEventPump({});
  ASSERT_FALSE(duringWait.empty());
  // The first pump call already sees the wait text, so it is written before the request is sent.
  EXPECT_EQ(duringWait.front(), "请稍后......");
  EXPECT_EQ(Box("编辑框生男生女查询结果"), "请填写18到45岁的年龄和1到12的农历月份。");

  Press("按钮查看血型配对");
  EXPECT_EQ(Box("编辑框血型配对"), "请选择两个血型：A、B、O 或 AB。");
  Press("按钮号码吉凶开始分析");
  // A non-200 answer is told with its status code.
  EXPECT_EQ(Box("编辑框分析号码结果"), "服务没有给出结果（HTTP 404），请确认服务地址无误、服务已更新");
  Press("按钮查看生肖");
  EXPECT_EQ(Box("编辑框生肖查看"), "服务回答了一个空白页，没有给出结果");
  Press("按钮查看星座配对");
  EXPECT_EQ(Caption("标签星座配对结果"), "服务回答了一个空白页，没有给出结果");
}

}  // namespace
}  // namespace nw::ui::testing
