// Our fortune pages read back through the program's own cuts: good input shows a result, bad input
// the page without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "engine/score.h"
#include "net/extract.h"
#include "net/fortune.h"
#include "net/http.h"
#include "platform/db/record_set.h"
#include "service/handler.h"
#include "service/pages/n81_texts.h"
#include "service/pages/page_kit.h"
#include "service/pages/pages.h"
#include "service/pages/poem_lines.h"
#include "service/server.h"
#include "tests/service/service_fixture.h"
#include "text/gbk.h"
#include "text/text.h"

namespace nw::service::test {
namespace {

using namespace nw::net::fortune;
// The client's request, not the service route's.
using Request = nw::net::fortune::Request;
using nw::test::gbk;
using nw::test::utf8;

constexpr std::size_t kMaxBody = 64 * 1024;

// Suite fixture that shares one name database, one seed poem library and the temporary directory
// holding it across every test, since each is built once in SetUpTestSuite rather than per test.
class FortunePagesTest : public ::testing::Test {
 protected:
  // Order matters: the name database comes from the environment first, then the directory, then
  // poems.db is built in it with the configured sys values, and only then are the poem lines
  // loaded and checked Ready; a failed assertion ends setup early and leaves the later members
  // null.
  static void SetUpTestSuite() {
    const char* names = std::getenv("NW_DATABASE_FILE");
    ASSERT_TRUE(names) << "no NW_DATABASE_FILE";
    names_ = std::make_shared<NameDatabase>(names);
    ASSERT_TRUE(names_->IsOpen()) << names;
    dir_ = new nw::test::TempDir;
    BuildSeed(dir_->path() / "poems.db", ConfiguredSysValues());
    poems_ = PoemLines::Load(dir_->path() / "poems.db");
    const auto ready = poems_->Ready();
    ASSERT_TRUE(ready) << ready.error();
  }
  // The shared pointers are dropped before the directory holding poems.db is deleted.
  static void TearDownTestSuite() {
    names_.reset();
    poems_.reset();
    delete dir_;
  }

  // Answers a request in-process with no server: the query string is cut from the path, the route
  // whose path matches exactly gets only the body, and no match records a failure and returns an
  // empty page. Example: "/name2.php?x=1" is matched as "/name2.php".
  static std::string Answer(const Request& r) {
    // The routes are rebuilt on each call, always over the same shared names_ and poems_.
    for (auto& route : FortuneRoutes(kMaxBody, names_, poems_))
      if (r.path.substr(0, r.path.find('?')) == route.path) return route.answer(r.body);
    ADD_FAILURE() << "no page for " << r.path;
    return {};
  }

  // Owned by the suite: allocated in SetUpTestSuite and freed in TearDownTestSuite.
  static inline nw::test::TempDir* dir_ = nullptr;
  static inline std::shared_ptr<PoemLines> poems_;
  static inline std::shared_ptr<NameDatabase> names_;
};

// A body over the limit: a good body padded with a field to 64 KB + 1.
std::string Oversized(const std::string& body) { return body + "&pad=" + std::string(kMaxBody, 'x'); }

// For each name the score on the page must equal ScoreName over the same talents table the route
// uses, and the cut must keep every grid heading and no markup.
TEST_F(FortunePagesTest, NameTestScoresAsTheProgramDoes) {
  for (const char* name : {"王浩", "李嘉欣", "欧阳建国", "张伟"}) {
    SCOPED_TRACE(name);
    std::string full = gbk(name);
    // These characters take two bytes each in GBK, so an 8-byte name is four characters with a
    // two-character surname. Example: 欧阳建国 splits into 欧阳 and 建国, while 李嘉欣 (6 bytes) splits into
    // 李 and 嘉欣.
    std::string surname = full.size() == 8 ? full.substr(0, 4) : full.substr(0, 2);
    std::string page = Answer(NameTestRequest(surname, full.substr(surname.size())));
    const std::string score = std::to_string(ScoreName(full, names_->Talents()));
    std::string shown = NameTestResult(page, score);
    EXPECT_TRUE(ContainsText(shown, gbk("总评数理得分：") + score + gbk("分 "))) << utf8(shown);
    // Our own score is already the program's: replacing it changes nothing.
    EXPECT_EQ(shown, NameTestResult(page, net::TextBetween(shown, gbk("总评数理得分："), gbk("分 "))));
    for (const char* grid : {"天格", "人格", "地格", "外格", "总格", "三才配置"})
      EXPECT_TRUE(ContainsText(shown, gbk(grid))) << grid;
    // A '<' left in the cut text would mean HTML tags got through.
    EXPECT_FALSE(ContainsText(shown, "<")) << utf8(shown);
  }
}

TEST_F(FortunePagesTest, BadInputGivesThePageWithoutAResult) {
  // One well-formed request per page; each must show a result, so the oversized and missing-field
  // checks below cannot pass merely because the page never shows anything.
  const Request good[] = {
      NameTestRequest(gbk("王"), gbk("浩")),
      BoyOrGirlRequest(gbk("李丽"), "22", "1"),
      NumberLuckRequest("13800138000", NumberKind::Mobile),
      FingerprintRequest("oxxox"),
      BloodTypeRequest("A", "O"),
      ConstellationRequest(gbk("白羊座"), gbk("狮子座")),
      ZodiacPairingRequest(gbk("鼠"), gbk("牛")),
      AcrosticRequest(gbk("春"), gbk("五言绝句"), gbk("藏头")),
  };
  // What each page shows through the program's cut; empty or headings only when there is no result.
  auto shown = [](const Request& r, const std::string& page) -> std::string {
    // The name cut needs a score; "1" only fills that slot, because here only emptiness or the
    // notice counts.
    if (r.path == "/name2.php") return NameTestResult(page, "1");
    if (r.path == "/yuce/snsn.asp") return BoyOrGirlResult(page);
    // The three parts are joined with their labels removed, so a page carrying only the labels
    // reads as empty.
    if (r.path == "/yuce/hmjx.asp") {
      auto t = NumberLuckResult(page);
      return ReplaceSubtexts(
          t.number + t.luck + t.character,
          {{gbk("您分析的号码："), ""}, {gbk("号码吉凶分析："), ""}, {gbk("主人个性分析："), ""}});
    }
    // The code passed to the cut is "ooooo" whatever was asked; only whether a reading appears
    // matters.
    if (r.path == "/yuce/zwsm.asp") return FingerprintResult("ooooo", page).reading;
    if (r.path.rfind("/xuexing/", 0) == 0)
      return ReplaceAll(BloodTypeResult(page), gbk("配对血型：") + "\r\n\r\n\r\n\r\n", "");
    if (r.path == "/starpd/index.asp") {
      auto t = ConstellationResult(page);
      // With its label removed, a verdict that is only the label adds nothing.
      return ReplaceAll(t.verdict, gbk("星座配对结果："), "") + t.summary + t.reading;
    }
    // A result made only of line breaks becomes empty.
    if (r.path == "/shengxiaopeidui.asp") return ReplaceAll(ZodiacPairingResult(page), "\r\n", "");
    return AcrosticResult(page);
  };
  // No result: the cut finds none and the program shows what the page says instead (or that it says
  // nothing usable), never a made-up answer.
  auto noResult = [&](const Request& r, const std::string& page) {
    // No result means the shown text is empty, or it holds the page's own notice, or, when the
    // page has no notice, the fixed text saying the answer held no result.
    const std::string s = shown(r, page);
    const std::string notice = PageNotice(page);
    return s.empty() || ContainsText(s, notice.empty() ? gbk("服务的回答里没有结果") : notice);
  };
  for (const auto& r : good) {
    SCOPED_TRACE(r.path);
    // A good request must show something before its broken variants are tried.
    EXPECT_NE(shown(r, Answer(r)), "");
    // Over the limit.
    EXPECT_TRUE(noResult(r, Answer({r.service, r.path, Oversized(r.body)})));
    // Each field missing in turn (a field is everything up to its "=").
    auto fields = SplitText(r.body, "&");
    // Rebuilds the body without field i, keeping the others in order. Example: "a=1&b=2&c=3" with
    // i = 1 becomes "a=1&c=3".
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string body;
      for (std::size_t j = 0; j < fields.size(); ++j)
        if (j != i) body += (body.empty() ? "" : "&") + fields[j];
      std::string name = fields[i].substr(0, fields[i].find('='));
      // Fields whose absence may still give a result, such as submit buttons and image-click
      // coordinates; dropping any other field must leave the page without one.
      static const std::set<std::string> optional = {
          "act", "cs",           "Input",        "sub",        "Submit1",    "k",
          "chk", "imageField.x", "imageField.y", "imgbtngo.x", "imgbtngo.y", "Submit"};
      if (!optional.count(name)) EXPECT_TRUE(noResult(r, Answer({r.service, r.path, body}))) << name;
    }
  }
  // Wrong encodings and values: UTF-8 where GBK belongs, unknown choices, markup in a name.
  const Request bad[] = {
      NameTestRequest("\xE7\x8E\x8B", "\xE6\xB5\xA9"),  // 王浩 in UTF-8
      NameTestRequest(gbk("王"), gbk("浩浩浩")),
      NameTestRequest(gbk("王"), "ab"),
      BoyOrGirlRequest(gbk("李丽"), "46", "1"),
      BoyOrGirlRequest(gbk("李丽"), "22", "13"),
      BoyOrGirlRequest("<b>", "22", "1"),
      NumberLuckRequest("1380x", NumberKind::Mobile),
      NumberLuckRequest(std::string(21, '1'), NumberKind::QQ),
      FingerprintRequest("oxxoy"),
      FingerprintRequest("oxxoxo"),
      BloodTypeRequest("C", "O"),
      ConstellationRequest("\xE7\x99\xBD\xE7\xBE\x8A\xE5\xBA\xA7", gbk("狮子座")),  // 白羊座 in UTF-8
      ZodiacPairingRequest(gbk("鼠"), gbk("猫")),
      AcrosticRequest("abc", gbk("五言绝句"), gbk("藏头")),
      AcrosticRequest(gbk("春夏秋冬春夏秋冬春夏秋冬春夏秋冬春"), gbk("五言绝句"), gbk("藏头")),
      AcrosticRequest(gbk("春"), gbk("五言绝句"), gbk("其它")),
  };
  // Every wrong encoding or value must end in no result.
  for (const auto& r : bad) EXPECT_TRUE(noResult(r, Answer(r))) << r.path << " " << utf8(r.body);
}

// Each pairing page must give a different text for every ordered pair, and every fingerprint code
// must give its own reading.
TEST_F(FortunePagesTest, EveryPairAndCodeHasItsOwnReadingNamingItsRule) {
  const char* bloods[] = {"AB", "A", "B", "O"};
  std::set<std::string> texts;
  for (auto a : bloods)
    for (auto b : bloods) {
      std::string t = BloodTypeResult(Answer(BloodTypeRequest(a, b)));
      EXPECT_TRUE(ContainsText(t, gbk("配对指数"))) << a << b;
      texts.insert(t);
    }
  // 4 × 4 ordered pairs, all different, so swapping the two types also changes the text.
  EXPECT_EQ(texts.size(), 16u);

  const char* signs[] = {"白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座",
                         "天秤座", "天蝎座", "射手座", "摩羯座", "水瓶座", "双鱼座"};
  texts.clear();
  for (auto a : signs)
    for (auto b : signs) {
      auto t = ConstellationResult(Answer(ConstellationRequest(gbk(a), gbk(b))));
      EXPECT_TRUE(ContainsText(t.verdict, gbk("配对指数"))) << a << b;
      EXPECT_NE(t.reading, "");
      texts.insert(t.verdict + t.summary + t.reading);
    }
  // 12 × 12 ordered sign pairs, each with its own verdict, summary and reading.
  EXPECT_EQ(texts.size(), 144u);
  // The rules: 白羊 and 狮子 are both fire signs, 120 degrees apart; 白羊 and 天秤 are opposite.
  EXPECT_TRUE(
      ContainsText(ConstellationResult(Answer(ConstellationRequest(gbk("白羊座"), gbk("狮子座")))).verdict,
                   gbk("三分相")));
  EXPECT_TRUE(ContainsText(
      ConstellationResult(Answer(ConstellationRequest(gbk("白羊座"), gbk("天秤座")))).verdict, gbk("对冲")));

  const char* animals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  texts.clear();
  for (auto a : animals)
    for (auto b : animals) texts.insert(ZodiacPairingResult(Answer(ZodiacPairingRequest(gbk(a), gbk(b)))));
  EXPECT_EQ(texts.size(), 144u);
  // Each case gives the rule names expected in the heading, the first CRLF-separated line of the
  // result, compared after conversion to UTF-8.
  struct Rule {
    const char *a, *b, *rules;
  } rules[] = {
      {"鼠", "牛", "六合"},           {"猴", "龙", "三合"},
      {"鼠", "马", "六冲"},           {"鼠", "羊", "六害"},
      {"鼠", "兔", "无礼之刑"},       {"虎", "蛇", "六害、无恩之刑"},
      {"虎", "猴", "六冲、无恩之刑"}, {"龙", "龙", "自刑"},
      {"鼠", "鼠", "同属相"},         {"鼠", "虎", "平"},
  };
  for (const auto& r : rules) {
    std::string heading =
        SplitText(ZodiacPairingResult(Answer(ZodiacPairingRequest(gbk(r.a), gbk(r.b)))), "\r\n")[0];
    EXPECT_EQ(utf8(heading), std::string("属") + r.a + "  与  属" + r.b + "：" + r.rules);
  }

  texts.clear();
  // Each n from 0 to 31 is written as five bits, high to low, with 1 as 'o' and 0 as 'x'. Example:
  // 22 is 10110, giving "oxoox".
  for (int n = 0; n < 32; ++n) {
    std::string code;
    for (int i = 4; i >= 0; --i) code += (n >> i & 1) ? 'o' : 'x';
    std::string reading = FingerprintResult(code, Answer(FingerprintRequest(code))).reading;
    EXPECT_NE(reading, "") << code;
    texts.insert(reading);
  }
  // 32 codes give 32 distinct readings.
  EXPECT_EQ(texts.size(), 32u);
  // Letter case of the code does not matter.
  EXPECT_EQ(FingerprintResult("OXXOX", Answer(FingerprintRequest("OXXOX"))).reading,
            FingerprintResult("oxxox", Answer(FingerprintRequest("oxxox"))).reading);
}

TEST_F(FortunePagesTest, BoyOrGirlFollowsTheConceptionTable) {
  struct Case {
    const char *age, *month, *sex;
  } cases[] = {{"21", "1", "小王子"}, {"21", "2", "小公主"}, {"45", "12", "小王子"}, {"18", "3", "小公主"}};
  for (const auto& c : cases) {
    // The result is turned into UTF-8 to compare it with the literal sex and the greeting that
    // must open it.
    std::string r = utf8(BoyOrGirlResult(Answer(BoyOrGirlRequest(gbk("李丽"), c.age, c.month))));
    EXPECT_NE(r.find(std::string("宝宝是") + c.sex + " "), std::string::npos) << r;
    EXPECT_EQ(r.rfind("亲爱的李丽", 0), 0u) << r;
  }
}

// The expected values follow the last four digits modulo 80, with 0 shown as 80. Examples: 8000
// mod 80 = 0 gives 80, 2345 mod 80 = 25, 4567 mod 80 = 7, and the 20-digit number ends in 7890,
// and 7890 mod 80 = 50.
TEST_F(FortunePagesTest, NumberLuckByTheLastFourDigitsModuloEighty) {
  struct Case {
    const char* number;
    int luck;
  } cases[] = {{"13800138000", 80}, {"12345", 25}, {"7", 7}, {"00160", 80}, {"1234567", 7},
               {"12345678901234567890", 50}};  // 20 digits: more than a number holds
  for (const auto& c : cases) {
    auto t = NumberLuckResult(Answer(NumberLuckRequest(c.number, NumberKind::Other)));
    EXPECT_EQ(utf8(t.number), std::string("您分析的号码：") + c.number);
    EXPECT_TRUE(ContainsText(t.luck, gbk("数理") + std::to_string(c.luck) + gbk("，"))) << utf8(t.luck);
    // The character part must hold more than its own label.
    EXPECT_GT(t.character.size(), gbk("主人个性分析：").size());
  }
}

// SmallNumber gives a value only for digit-only text of at most maxDigits digits that fits in long
// long. The long long maximum passes and one more overflows, leading zeros count towards the limit
// ("0009" fits in 4), and empty text, a letter or a sign gives nothing.
TEST(PageKit, SmallNumberRefusesWhatDoesNotFit) {
  struct Case {
    const char* text;
    std::size_t maxDigits;
    std::optional<long long> number;
  } cases[] = {
      {"9223372036854775807", 20, 9223372036854775807LL}, {"0009", 4, 9},
      {"9223372036854775808", 20, std::nullopt},          {"99999999999999999999", 20, std::nullopt},
      {"12345", 4, std::nullopt},                         {"", 4, std::nullopt},
      {"12a", 4, std::nullopt},                           {"-1", 4, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(pages::SmallNumber(c.text, c.maxDigits), c.number) << c.text;
}

// The lines of the seed library, each without punctuation, with its poem id.
std::vector<std::pair<int, std::string>> SeedClauses(const std::filesystem::path& db) {
  // A failed open or query is recorded as a failure but not stopped on, so callers then see no
  // poems.
  std::vector<std::pair<int, std::string>> out;
  db::Connection c;
  EXPECT_TRUE(c.Open(db.string(), ""));
  std::vector<std::vector<std::string>> rows;
  EXPECT_TRUE(c.Query("select id, content from poem", rows));
  // The id column is parsed with std::stoi, which throws on text that is not a number.
  for (const auto& r : rows) out.emplace_back(std::stoi(r[0]), r[1]);
  return out;
}

TEST_F(FortunePagesTest, AcrosticLinesAreRealLinesHoldingTheCharacterAtItsPlace) {
  const auto poems = SeedClauses(dir_->path() / "poems.db");
  struct Case {
    const char *chars, *form, *hiding;
    int length;
    // The place is counted in characters; the byte offset is 2 × place because each GBK character
    // here takes two bytes.
    std::size_t place;  // character index of the hidden character
  } cases[] = {{"春花秋月", "五言绝句", "藏头", 5, 0},
               {"明月", "五言绝句", "藏尾", 5, 4},
               {"人山", "七言律诗", "藏中", 7, 3},
               {"春风", "七言律诗", "藏头", 7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chars);
    Request r = AcrosticRequest(gbk(c.chars), gbk(c.form), gbk(c.hiding));
    std::string page = Answer(r);
    // Asked twice so that the two pages can be compared.
    EXPECT_EQ(page, Answer(r));  // the same input gives the same poem
    auto lines = SplitText(AcrosticResult(page), "\r\n");
    ASSERT_FALSE(lines.empty());
    std::set<int> used;
    std::size_t next = 0;  // lines keep the order of the characters
    const std::string chars = gbk(c.chars);
    for (const auto& shown : lines) {
      // Each shown line ends in a two-byte GBK punctuation mark, which is cut off here.
      std::string line = shown.substr(0, shown.size() - 2);  // without its ， or 。
      ASSERT_EQ(line.size(), 2u * c.length) << utf8(shown);
      // Example: hiding at the tail of a five-character line reads bytes 8 and 9.
      std::string hidden = line.substr(2 * c.place, 2);
      while (next < chars.size() && chars.substr(next, 2) != hidden) next += 2;
      ASSERT_LT(next, chars.size()) << utf8(shown);
      next += 2;
      int poem = 0;
      // The last poem whose content holds the line is kept; 0 means none does.
      for (const auto& [id, content] : poems)
        if (ContainsText(content, line)) poem = id;
      EXPECT_NE(poem, 0) << utf8(line) << " is in no poem";
      // No two lines may come from the same poem.
      EXPECT_TRUE(used.insert(poem).second) << "two lines from poem " << poem;
    }
  }
  // A character no five-character line of the library holds at the head gets no line: the page
  // says so, and that is what the program shows.
  const std::string none = Answer(AcrosticRequest(gbk("龘"), gbk("五言绝句"), gbk("藏头")));
  // With no line to give, the cut text is the page's notice itself.
  EXPECT_EQ(AcrosticResult(none), PageNotice(none));
  EXPECT_TRUE(ContainsText(PageNotice(none), gbk("诗库中没有合适的句子")));
}

// Serves the query routes and the fortune pages from one real server on a free port, and points
// every client service variable at it.
TEST_F(FortunePagesTest, EveryPathAnswersThroughTheService) {
  auto handler = [] {
    auto h = QueryHandler::Open(dir_->path() / "poems.db", config::Value("NW_QUERY_KEY"), {}, {});
    EXPECT_TRUE(h) << h.error();
    return h ? std::move(*h) : nullptr;
  }();
  ServerOptions so;
  // Port 0 lets the system choose a free port, which server.port() reports after Bind.
  so.port = 0;
  so.maxBody = kMaxBody;
  Routes routes = QueryRoutes(*handler);
  AddPageRoutes(routes, FortuneRoutes(kMaxBody, names_, poems_));
  QueryServer server(std::move(routes), so);
  const auto bound = server.Bind();
  ASSERT_TRUE(bound) << bound.error();
  // Run blocks, so it runs on its own thread, which must be stopped and joined before the test
  // returns.
  std::thread runner([&] { server.Run(); });
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  // setenv overwrites any existing value; each variable is set before the first Ask and removed
  // after the last.
  for (const char* name : {"NW_NAME_TEST_SERVICE", "NW_FORTUNE_SERVICE", "NW_PAIRING_SERVICE",
                           "NW_ZODIAC_PAIRING_SERVICE", "NW_POEM_SERVICE"})
    setenv(name, base.c_str(), 1);

  const net::NetSettings settings;
  // value_or({}) turns a failed request into an empty page, so a failure shows up as no result.
  EXPECT_NE(NameTestResult(Ask(settings, NameTestRequest(gbk("王"), gbk("浩"))).value_or({}), "0"), "");
  EXPECT_NE(BoyOrGirlResult(Ask(settings, BoyOrGirlRequest("", "22", "1")).value_or({})), "");
  // Compared with the cut of an empty page, not with "", since that cut is what a failed request
  // would show.
  EXPECT_NE(BloodTypeResult(Ask(settings, BloodTypeRequest("AB", "AB")).value_or({})), BloodTypeResult(""));
  EXPECT_NE(FingerprintResult("ooooo", Ask(settings, FingerprintRequest("ooooo")).value_or({})).reading, "");
  EXPECT_NE(ConstellationResult(Ask(settings, ConstellationRequest(gbk("白羊座"), gbk("白羊座"))).value_or({})).reading,
            "");
  EXPECT_NE(NumberLuckResult(Ask(settings, NumberLuckRequest("8888", NumberKind::Other)).value_or({})).character,
            NumberLuckResult("").character);
  EXPECT_NE(ZodiacPairingResult(Ask(settings, ZodiacPairingRequest(gbk("鼠"), gbk("鼠"))).value_or({})), "\r\n");
  EXPECT_NE(AcrosticResult(Ask(settings, AcrosticRequest(gbk("春"), gbk("五言绝句"), gbk("藏头"))).value_or({})), "");
  // A body over the limit is refused before it reaches a page.
  EXPECT_EQ(Ask(settings, {Service::Fortune, "/yuce/zwsm.asp", Oversized("zwdm=ooooo")}).value_or({}), "");

  // Removed before the server stops, so nothing after this test sees these variables.
  for (const char* name : {"NW_NAME_TEST_SERVICE", "NW_FORTUNE_SERVICE", "NW_PAIRING_SERVICE",
                           "NW_ZODIAC_PAIRING_SERVICE", "NW_POEM_SERVICE"})
    unsetenv(name);
  // Stop has to come before join, or the runner thread would not return.
  server.Stop();
  runner.join();
}

}  // namespace
}  // namespace nw::service::test
