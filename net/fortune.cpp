/*
 * Builds the form post for each online fortune tool and reads the page it returns. Each *Request
 * function fills a Request with a service, a path and a form body. Ask joins that path to the
 * configured base address and posts it through WebRequest. Each *Result function cuts the answer
 * out of the page between fixed marker texts. When the main marker is missing, it returns
 * NoticeOf(page) instead, so the user sees the page's own words or a fixed message. The GBK macro
 * converts each literal once per use site and keeps it in a function-local static.
 */
#include "net/fortune.h"

#include "net/extract.h"
#include "net/http.h"
#include "text/config.h"
#include "text/gbk.h"
#include "text/text.h"

namespace nw::net::fortune {
namespace {

// A GBK text from a UTF-8 literal, made once.
#define GBK(utf8)                                         \
  ([]() -> const std::string& {                           \
    static const std::string converted = Utf8ToGbk(utf8); \
    return converted;                                     \
  }())

// Every line break these readers produce uses this pair.
constexpr std::string_view kCrLf = "\r\n";

// Letter case is ignored in both markers. A missing marker gives the empty text, which the readers
// take to mean "no answer".
std::string Cut(std::string_view page, std::string_view left, std::string_view right) {
  return TextBetween(page, left, right);
}

// Every "<br>" (exact letter case) as a line break.
std::string BreaksToLines(std::string_view text) { return ReplaceAll(text, "<br>", kCrLf); }

// Joins the parts in the given order, with no separators.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s.append(p);
  return s;
}

// What the page says instead of an answer, or that it says nothing usable.
std::string NoticeOf(std::string_view page);

}  // namespace

// The table is indexed by the enum value, so its six names must keep the order of Service.
std::string BaseAddress(Service service) {
  static constexpr const char* kNames[] = {"NW_NAME_TEST_SERVICE", "NW_FORTUNE_SERVICE",
                                           "NW_PAIRING_SERVICE",   "NW_ZODIAC_PAIRING_SERVICE",
                                           "NW_POEM_SERVICE",      "NW_KNOWLEDGE_SITE"};
  std::string base = config::Value(kNames[static_cast<int>(service)]);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

// statusErrors makes a status of 400 or more an error, so a reader never cuts an error page.
Result<std::string> Ask(const NetSettings& net, const Request& request) {
  WebOptions options;
  options.statusErrors = true;
  options.pump = net.Pump();
  auto page = WebRequest(BaseAddress(request.service) + request.path, request.body, options);
  // The page is cut at its first zero byte, so a body of "\0abc" becomes empty and then fails the
  // blank check below.
  if (page)
    if (auto zero = page->find('\0'); zero != std::string::npos) page->resize(zero);
  if (page && TrimBlanks(*page).empty()) return Error{GBK("服务回答了一个空白页，没有给出结果")};
  return page;
}

namespace {
// Defined after Ask but declared earlier, so every reader above it can use it.
std::string NoticeOf(std::string_view page) {
  std::string notice = PageNotice(page);
  return notice.empty() ? GBK("服务的回答里没有结果") : notice;
}
}  // namespace

// The page's text is reduced step by step: keep only the body, drop the form, strip the tags, then
// collapse the blanks.
std::string PageNotice(std::string_view page) {
  std::string body(page);
  // The match is exact-case. 6 is the length of "<body>", so the tag itself goes too.
  if (auto open = body.find("<body>"); open != std::string::npos) body.erase(0, open + 6);
  if (auto close = body.find("</body>"); close != std::string::npos) body.resize(close);
  // The form repeats the tool's own captions; what is left is the service's own words.
  if (auto form = body.find("<form"); form != std::string::npos)
    if (auto end = body.find("</form>", form); end != std::string::npos) body.erase(form, end + 7 - form);
  std::string text;
  bool inTag = false;
  for (char c : body) {
    // Any '<' starts a tag, so stray text after a lone '<' is hidden up to the next '>'.
    if (c == '<')
      inTag = true;
    else if (c == '>')
      inTag = false;
    else if (!inTag)
      text += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
  }
  // Entities are replaced only after tags are gone, and before the spaces collapse.
  text = ReplaceAll(text, "&nbsp;", " ");
  while (text.find("  ") != std::string::npos) text = ReplaceAll(text, "  ", " ");
  return TrimBlanks(text);
}

// --- Name test ----------------------------------------------------------------------------------

Request NameTestRequest(std::string_view surname, std::string_view given) {
  // Only the two names are encoded; the Input field is a fixed, already-encoded value.
  return {Service::NameTest, "/name2.php",
          Cat({"xing=", PercentEncode(surname), "&ming=", PercentEncode(given),
               "&Input=%BF%AA%CA%BC%B2%E2%CA%D4"})};
}

std::string NameTestResult(std::string_view page, std::string_view ownScore) {
  static const std::string kLeft = "<br><font color=#CC3300><b>\xA3\xA0\xA3\xA0";
  // The right marker needs exactly sixteen spaces between "</ul>" and "</span>".
  static const std::string kRight = "<br><br></ul>" + std::string(16, ' ') + "</span><center><span class=";
  std::string t = Cut(page, kLeft, kRight);
  if (t.empty()) return NoticeOf(page);
  // Runs in two passes. The second pass removes the tags that remain after the first pass has
  // taken out its longer patterns.
  t = ReplaceSubtexts(t, {{"<br>", kCrLf},
                          {"</ul><font color=green><b>\xA3\xA0", ""},
                          {"</b></font>", ""},
                          {"<ul><li>", ""},
                          {"<li>", ""}});
  t = ReplaceSubtexts(t, {{"</font></b>", ""}, {"<font color=green><b>", ""}, {"&nbsp;", ""}});
  // The site's score is read from the cleaned text and then swapped for ownScore everywhere it
  // occurs.
  std::string siteScore = TextBetween(t, GBK("总评数理得分："), GBK("分 "));
  return ReplaceSubtexts(t, {{siteScore, ownScore}, {GBK("更多信息："), ""}});
}

// --- Boy or girl --------------------------------------------------------------------------------

Request BoyOrGirlRequest(std::string_view motherName, std::string_view age, std::string_view month) {
  // Only the name is encoded. Age and month are inserted as typed.
  return {Service::Fortune, "/yuce/snsn.asp",
          Cat({"act=ok&cs=1&mqname=", PercentEncode(motherName), "&nn=", age, "&yue=", month,
               "&sub=%BF%AA%CA%BC%CD%C6%CB%E3"})};
}

std::string BoyOrGirlResult(std::string_view page) {
  std::string r = Cut(page, "#0000FF\">", "</font><br><br>");
  if (r.empty()) return NoticeOf(page);
  return ReplaceSubtexts(r, {{"</font>", " "}, {"<br>", kCrLf}, {"&nbsp;<font color=\"#FF0000\">", ""}});
}

// --- Blood-type pairing -------------------------------------------------------------------------

Request BloodTypeRequest(std::string_view mine, std::string_view theirs) {
  // The three configured identifiers go into the query as they are, with no encoding.
  std::string path =
      Cat({"/xuexing/index.asp?canvas_pos=search&keyword=%E8%A1%80%E5%9E%8B%E9%85%8D%E5%AF%B9",
           "&app_qid=", config::Value("NW_BLOOD_APP_ID"), "&app_sid=1179&app_cid=0",
           "&bd_user=", config::Value("NW_BLOOD_USER"), "&bd_sig=", config::Value("NW_BLOOD_SIGNATURE")});
  return {Service::Pairing, std::move(path),
          Cat({"chk=xuexingpeidui&p3=", mine, "&p4=", theirs, "&imageField.x=39&imageField.y=12"})};
}

// Only the first cut decides whether there is an answer. The verdict and reading may still be
// empty and are joined anyway.
std::string BloodTypeResult(std::string_view page) {
  std::string a = Cut(page, "<font color=#FF6666>", "</font> <br />");
  if (a.empty()) return NoticeOf(page);
  std::string b = Cut(page, "<font color=#FF6666><b>", "</b></font><br />");
  std::string c = BreaksToLines(Cut(page, "</b></font><br />", "</div>"));
  return Cat({GBK("配对血型："), a, kCrLf, kCrLf, b, kCrLf, kCrLf, c});
}

// --- Fingerprint code ---------------------------------------------------------------------------

Request FingerprintRequest(std::string_view code) {
  return {Service::Fortune, "/yuce/zwsm.asp",
          Cat({"act=ok&zwdm=", code, "&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3"})};
}

FingerprintCaptions FingerprintResult(std::string_view code, std::string_view page) {
  FingerprintCaptions c;
  // Validity depends only on the length: "xoxox" (5 bytes) is read from the page, while "xox" gets
  // the error text and the page is not looked at.
  if (code.size() > 4) {
    c.valid = true;
    c.code = std::string(code);
    c.reading = Cut(page, GBK("性格解析：<font color=ff1100>"), "</font>");
    if (c.reading.empty()) c.reading = NoticeOf(page);
  } else {
    c.code = GBK("指纹代码出错，请输入5个x或o的字母");
  }
  return c;
}

// --- Constellation pairing ----------------------------------------------------------------------

Request ConstellationRequest(std::string_view mine, std::string_view theirs) {
  return {Service::Pairing, "/starpd/index.asp",
          Cat({"chk=xingzuopeidui&p1=", PercentEncode(mine), "&p2=", PercentEncode(theirs),
               "&imgbtngo.x=51&imgbtngo.y=18"})};
}

ConstellationTexts ConstellationResult(std::string_view page) {
  ConstellationTexts t;
  // Cuts the verdict once to test for an answer and again below to keep it.
  if (Cut(page, GBK("星座配对结果："), "</div>").empty()) {
    t.verdict = NoticeOf(page);
    return t;
  }
  t.verdict = GBK("星座配对结果：") + Cut(page, GBK("星座配对结果："), "</div>");
  t.summary = BreaksToLines(Cut(page, GBK(">返回首页</a></span>"), "</div>"));
  t.reading = BreaksToLines(Cut(page, "border-top:dashed 1px #fff;\">", "</div>"));
  return t;
}

// --- Number luck --------------------------------------------------------------------------------

Request NumberLuckRequest(std::string_view number, NumberKind kind) {
  // With None, k stays empty and the body has "&k=&Submit1=…". With Other it has
  // "&k=&Submit1&Submit1=…".
  std::string_view k;
  switch (kind) {
    case NumberKind::QQ:
      k = "QQ%BA%C5%C2%EB";
      break;
    case NumberKind::Mobile:
      k = "%CA%D6%BB%FA%BA%C5%C2%EB";
      break;
    // Other numbers send an empty kind followed by a bare Submit1 field.
    case NumberKind::Other:
      k = "&Submit1";
      break;
    case NumberKind::None:
      break;
  }
  // Spaces are removed from the number; it is not otherwise encoded.
  return {Service::Fortune, "/yuce/hmjx.asp",
          Cat({"act=ok&word=", ReplaceAll(number, " ", ""), "&k=", k, "&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"})};
}

NumberLuckTexts NumberLuckResult(std::string_view page) {
  NumberLuckTexts t;
  // These references stay valid because each GBK result is a static.
  const std::string& headNumber = GBK("您分析的号码：");
  const std::string& headLuck = GBK("号码吉凶分析：");
  const std::string& headCharacter = GBK("主人个性分析：");
  if (Cut(page, headNumber, "</td>").empty()) {
    t.number = NoticeOf(page);
    return t;
  }
  t.number =
      headNumber + ReplaceSubtexts(Cut(page, headNumber, "</td>"),
                                   {{"<span class=\"red\">", ""}, {"</span></td>", ""}, {"</span>", ""}});
  auto clean = [](const std::string& s) {
    return ReplaceSubtexts(s, {{"<span class=\"red\">", ""},
                               {"</span></td>", ""},
                               {"</span>", ""},
                               {"<font color=blue><strong>", ""},
                               {"</strong></font>", ""}});
  };
  // The leading ">" matches the heading only right after a tag ends. The heading is added even
  // when the cut is empty.
  t.luck = headLuck + clean(Cut(page, ">" + headLuck, "</span>"));
  t.character = headCharacter + clean(Cut(page, ">" + headCharacter, "</td>"));
  return t;
}

// --- Zodiac pairing -----------------------------------------------------------------------------

Request ZodiacPairingRequest(std::string_view mine, std::string_view theirs) {
  // The inputs are decoded, not encoded, so callers pass percent-encoded names and the body
  // carries raw GBK bytes.
  return {Service::ZodiacPairing, "/shengxiaopeidui.asp",
          Cat({"chk=shengxiaopeidui&p5=", PercentDecode(mine), "&p6=", PercentDecode(theirs),
               "&Submit=%BF%EC%CB%D9%C5%E4%B6%D4"})};
}

std::string ZodiacPairingResult(std::string_view page) {
  // Each &nbsp; becomes two spaces here, unlike PageNotice, which uses one.
  std::string heading = ReplaceAll(Cut(page, "><font color=#FF0000>", "</font></td>"), "&nbsp;", "  ");
  std::vector<std::string> items;
  // Wrapping every item in "<br>" makes BreaksToLines put each item between CR LF pairs.
  AllTextsBetween(page, "td valign=\"middle\">", "</td>", items, "<br>", "<br>");
  std::string body;
  for (const auto& item : items) body += BreaksToLines(item);
  // The notice is used only when both the heading and the items are missing.
  if (heading.empty() && body.empty()) return NoticeOf(page);
  return heading + std::string(kCrLf) + body;
}

// --- Acrostic poem ------------------------------------------------------------------------------

Request AcrosticRequest(std::string_view characters, std::string_view verseForm, std::string_view hiding) {
  // Any text other than the exact five-character form sends "7".
  std::string_view form = verseForm == GBK("五言绝句") ? "5" : "7";
  std::string_view how;
  // A hiding text that matches none of the three leaves the poemC_type field empty.
  if (hiding == GBK("藏头"))
    how = "cangtou";
  else if (hiding == GBK("藏中"))
    how = "cangzhong";
  else if (hiding == GBK("藏尾"))
    how = "cangwei";
  return {Service::Poem, "/baiduapp/cts.php",
          Cat({"yingcz=", PercentEncode(characters), "&cipaiid=", form, "&poemC_type=", how})};
}

std::string AcrosticResult(std::string_view page) {
  static constexpr std::string_view kRed = "<font style=\"color:red\">";
  std::vector<std::string> lines;
  AllTextsBetween(page, "<li>", "</li>", lines);
  std::string out;
  for (std::string& line : lines) {
    // Lines without the red-font tag are dropped.
    std::size_t at = line.find(kRed);  // exact letter case
    if (at == std::string::npos) continue;
    line.erase(at, kRed.size());
    // Searches from the start of the line after the tag is removed, and removes only the first
    // closing tag.
    if (std::size_t close = line.find("</font>"); close != std::string::npos) line.erase(close, 7);
    out += line;
    out += kCrLf;
  }
  return out.empty() ? NoticeOf(page) : out;
}

}  // namespace nw::net::fortune
