/*
 * Serves a read-only HTML site in GBK: numbered articles, a pinyin index and a stroke index over
 * GB2312's level-one and level-two hanzi, a page per character, surname origins and the 百家姓 rhyme.
 * The constructor converts the UTF-8 texts to GBK once and builds every index the pages need, and
 * nothing changes afterwards, so Page and Paths only read. Page parses a path against the fixed
 * directories and calls one page builder, or returns nullopt. Paths lists the paths Page answers
 * in the spellings Page parses, so a router can register them all. Each builder starts its body
 * with the shared Nav links and wraps it with Html.
 */
#include "service/knowledge/knowledge_site.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/chardata.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::service {
namespace {

// The site's URL layout. Page parses paths against these same prefixes and Paths builds paths from
// them, so changing one changes both.
const std::string kArticlePrefix = "/P20090828/page2/2009_05_09_";
const std::string kPinyinDir = "/P20090828/html2/";
const std::string kStrokeDir = "/P20090828/html/";
const std::string kCharDir = "/P20090828/zi/";
const std::string kOrigins = "/P20090828/page3/index.htm";
const std::string kBaijiaxing = "/P20090828/gzzs/bjx.htm";

// Drops a trailing carriage return and every empty line, so the n-th title is the n-th non-empty
// line; article numbers count the same way.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  for (std::string& line : SplitText(text, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(std::move(line));
  }
  return out;
}

// Our data holds no markup, but a stray "<" or "&" must not become one.
std::string Escape(std::string_view gbk) {
  std::string out;
  // Steps by GBK character, so only single-byte characters are escaped and each double-byte
  // character is copied whole.
  for (std::size_t i = 0; i < gbk.size(); i += CharLengthAt(gbk, i)) {
    const std::size_t n = CharLengthAt(gbk, i);
    if (n == 1 && gbk[i] == '<')
      out += "&lt;";
    else if (n == 1 && gbk[i] == '>')
      out += "&gt;";
    else if (n == 1 && gbk[i] == '&')
      out += "&amp;";
    else
      out.append(gbk.substr(i, n));
  }
  return out;
}

std::string Html(const std::string& titleGbk, const std::string& bodyGbk) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
         "<title>" +
         titleGbk + "</title></head><body>\n" + bodyGbk + "\n</body></html>\n";
}

std::string Link(const std::string& href, const std::string& textGbk) {
  return "<a href=\"" + href + "\">" + textGbk + "</a>";
}

// Writes the two bytes of a GBK character as four upper-case hex digits: bytes B0 A1 give "B0A1",
// and the page path ends in "B0A1.htm". Page accepts only upper-case digits, so this is the one
// spelling that resolves.
std::string Hex(const std::string& ch) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X", static_cast<unsigned char>(ch[0]),
                static_cast<unsigned char>(ch[1]));
  return buf;
}

std::string CharHref(const std::string& ch) { return kCharDir + Hex(ch) + ".htm"; }

std::string Nav() {
  return "<p>" + Link(kPinyinDir, "拼音索引"_gbk) + " | " + Link(kStrokeDir, "笔画索引"_gbk) + " | " +
         Link(kOrigins, "姓氏起源"_gbk) + " | " + Link(kBaijiaxing, "百家姓"_gbk) + "</p>\n";
}

std::string CharLinks(const std::vector<std::string>& chars) {
  std::string out;
  for (const std::string& c : chars) out += Link(CharHref(c), c) + " ";
  return out;
}

// Accepts one to four digits with no leading zero and returns -1 otherwise: "12" gives 12, while
// "012" and "12345" give -1. Four digits cannot overflow an int, and refusing leading zeros leaves
// one path per number, the one Paths writes.
int ParseInt(std::string_view s) {
  if (s.empty() || s.size() > 4) return -1;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return (s.size() > 1 && s[0] == '0') ? -1 : v;
}

}  // namespace

// Built once, on first use, in a thread-safe static initialization: 72 lead bytes times 94 trail
// bytes, less five, gives 6763 characters in ascending byte order, which Page's binary search
// relies on.
const std::vector<std::string>& Gb2312Hanzi() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        if (lead == 0xD7 && trail > 0xF9) continue;  // the five empty positions ending level 1
        v.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
      }
    return v;
  }();
  return all;
}

// Builds every index at once. The titles fix how many articles exist, and article lines can only
// fill those.
KnowledgeSite::KnowledgeSite(const KnowledgeTexts& texts) {
  // Split after the conversion: the splitting walks GBK characters.
  titles_ = Lines(Utf8ToGbk(texts.titles));
  articles_.resize(titles_.size());
  for (const std::string& line : Lines(Utf8ToGbk(texts.articles))) {
    std::vector<std::string> fields = SplitText(line, "\t");
    // The first tab field numbers the article from 1, as in its path, and the remaining non-empty
    // fields are its paragraphs. Several lines with the same number add to the same article, and a
    // number out of range drops its line.
    const int n = ParseInt(fields[0]);
    if (n < 1 || n > static_cast<int>(articles_.size())) continue;
    for (std::size_t i = 1; i < fields.size(); ++i)
      if (!fields[i].empty()) articles_[n - 1].paragraphs.push_back(fields[i]);
  }
  for (const std::string& line : Lines(Utf8ToGbk(texts.surnames))) {
    std::vector<std::string> f = SplitText(line, "\t");
    // Each line is a surname, a tab and its origin text; a line with fewer than two fields is
    // skipped and any further fields are ignored.
    if (f.size() >= 2) surnames_.emplace_back(f[0], f[1]);
  }
  baijiaxing_ = Lines(Utf8ToGbk(texts.baijiaxing));

  std::map<std::string, std::vector<std::string>> syl;
  // Index 0 exists from the start and holds the characters with no positive stroke count; the
  // pages and Paths start at 1, so those characters get no stroke page.
  byStrokes_.resize(1);
  for (const std::string& ch : Gb2312Hanzi()) {
    // A std::map keeps the syllables sorted, so syllables_ comes out sorted for the lower_bound
    // lookups. Characters with no pinyin gather under the empty syllable, which every page skips.
    syl[PinyinText(ch, false)].push_back(ch);
    const int s = SimplifiedStrokes(ch);
    if (s >= static_cast<int>(byStrokes_.size())) byStrokes_.resize(s + 1);
    byStrokes_[std::max(s, 0)].push_back(ch);
  }
  // syllables_ and bySyllable_ are parallel: the i-th list holds the characters read as the i-th
  // syllable, in Gb2312Hanzi order.
  for (auto& [k, v] : syl) {
    syllables_.push_back(k);
    bySyllable_.push_back(std::move(v));
  }
}

std::optional<std::string> KnowledgeSite::Page(std::string_view path) const {
  auto starts = [&](const std::string& p) { return path.substr(0, p.size()) == p; };
  auto ends = [&](std::string_view s) {
    return path.size() >= s.size() && path.substr(path.size() - s.size()) == s;
  };
  if (starts(kArticlePrefix) && ends(".htm")) {
    // The number sits between the prefix and ".htm", and ParseInt refuses any spelling but its
    // own.
    const int n = ParseInt(path.substr(kArticlePrefix.size(), path.size() - kArticlePrefix.size() - 4));
    if (n >= 1 && n <= static_cast<int>(titles_.size())) return ArticlePage(n);
    return std::nullopt;
  }
  if (path == kPinyinDir || path == kPinyinDir + "index.htm") return PinyinIndex();
  if (path == kStrokeDir || path == kStrokeDir + "index.htm") return StrokeIndex();
  if (path == kOrigins) return OriginsPage();
  if (path == kBaijiaxing) return BaijiaxingPage();
  if (starts(kPinyinDir) && ends(".htm")) {
    const std::string name(path.substr(kPinyinDir.size(), path.size() - kPinyinDir.size() - 4));
    // A single upper-case letter is a letter page, even when no syllable starts with it.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return LetterPage(name[0]);
    auto it = std::lower_bound(syllables_.begin(), syllables_.end(), name);
    // The empty name, from a path ending "/.htm", is refused here because the empty syllable is
    // where characters without pinyin were filed.
    if (it != syllables_.end() && *it == name && !name.empty()) return SyllablePage(name);
    return std::nullopt;
  }
  if (starts(kStrokeDir) && ends(".htm")) {
    const int s = ParseInt(path.substr(kStrokeDir.size(), path.size() - kStrokeDir.size() - 4));
    // Only stroke counts from 1 upward that have characters get a page, as in Paths.
    if (s >= 1 && s < static_cast<int>(byStrokes_.size()) && !byStrokes_[s].empty()) return StrokePage(s);
    return std::nullopt;
  }
  // The path must be the directory, four hex digits and ".htm", exactly 8 characters past the
  // prefix. The digits become two bytes, and the page exists only if that pair is in Gb2312Hanzi.
  if (starts(kCharDir) && ends(".htm") && path.size() == kCharDir.size() + 8) {
    const std::string hex(path.substr(kCharDir.size(), 4));
    unsigned v = 0;
    for (char c : hex) {
      const int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + d;
    }
    const std::string ch{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    const auto& all = Gb2312Hanzi();
    // Compares by unsigned byte, lead byte first and then trail byte, which is the order in which
    // Gb2312Hanzi was built.
    if (std::binary_search(all.begin(), all.end(), ch, [](const std::string& a, const std::string& b) {
          return static_cast<unsigned char>(a[0]) != static_cast<unsigned char>(b[0])
                     ? static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0])
                     : static_cast<unsigned char>(a[1]) < static_cast<unsigned char>(b[1]);
        }))
      return CharPage(ch);
  }
  return std::nullopt;
}

// Lists the paths Page answers, spelled as Page parses them: both spellings of each index, all 26
// letter pages, each non-empty syllable and stroke count, and every character.
std::vector<std::string> KnowledgeSite::Paths() const {
  std::vector<std::string> p;
  for (std::size_t n = 1; n <= titles_.size(); ++n) p.push_back(kArticlePrefix + std::to_string(n) + ".htm");
  p.insert(p.end(), {kPinyinDir, kPinyinDir + "index.htm", kStrokeDir, kStrokeDir + "index.htm", kOrigins,
                     kBaijiaxing});
  for (char c = 'A'; c <= 'Z'; ++c) p.push_back(kPinyinDir + c + ".htm");
  for (const std::string& s : syllables_)
    if (!s.empty()) p.push_back(kPinyinDir + s + ".htm");
  for (std::size_t s = 1; s < byStrokes_.size(); ++s)
    if (!byStrokes_[s].empty()) p.push_back(kStrokeDir + std::to_string(s) + ".htm");
  for (const std::string& ch : Gb2312Hanzi()) p.push_back(CharHref(ch));
  return p;
}

// n counts from 1 and has already been checked by Page against the number of titles.
std::string KnowledgeSite::ArticlePage(int n) const {
  const std::string& title = titles_[n - 1];
  std::string body = "<h2>" + Escape(title) + "</h2>\n";
  const auto& paras = articles_[n - 1].paragraphs;
  if (paras.empty()) body += "<p>" + "本文正在整理中。"_gbk + "</p>\n";
  for (const std::string& p : paras) body += "<p>" + Escape(p) + "</p>\n";
  return Html(title, body);
}

std::string KnowledgeSite::PinyinIndex() const {
  std::string body = "<h2>" + "新华字典 拼音索引"_gbk + "</h2>\n" + Nav() + "<p>";
  for (char c = 'A'; c <= 'Z'; ++c) body += Link(kPinyinDir + c + ".htm", std::string(1, c)) + " ";
  body += "</p>\n";
  for (std::size_t i = 0; i < syllables_.size(); ++i) {
    if (syllables_[i].empty()) continue;
    body += Link(kPinyinDir + syllables_[i] + ".htm", syllables_[i]) + " ";
  }
  return Html("拼音索引"_gbk, body);
}

// Lists the syllables that start with the letter in lower case, each with its number of
// characters; a letter with none gets a notice, so all 26 letter paths answer.
std::string KnowledgeSite::LetterPage(char letter) const {
  const char lower = static_cast<char>(letter - 'A' + 'a');
  std::string body = "<h2>" + std::string(1, letter) + "</h2>\n" + Nav();
  bool any = false;
  for (std::size_t i = 0; i < syllables_.size(); ++i) {
    if (syllables_[i].empty() || syllables_[i][0] != lower) continue;
    any = true;
    body += "<p>" + Link(kPinyinDir + syllables_[i] + ".htm", syllables_[i]) + " (" +
            std::to_string(bySyllable_[i].size()) + ")</p>\n";
  }
  if (!any) body += "<p>" + "没有以此字母开头的拼音。"_gbk + "</p>\n";
  return Html(std::string(1, letter), body);
}

// The syllable must be in syllables_, which Page checks; its position there picks the list of
// characters.
std::string KnowledgeSite::SyllablePage(const std::string& syllable) const {
  const auto it = std::lower_bound(syllables_.begin(), syllables_.end(), syllable);
  const auto& chars = bySyllable_[it - syllables_.begin()];
  std::string body = "<h2>" + syllable + "</h2>\n" + Nav() + "<p>" + CharLinks(chars) + "</p>\n";
  return Html(syllable, body);
}

std::string KnowledgeSite::StrokeIndex() const {
  std::string body = "<h2>" + "新华字典 笔画索引"_gbk + "</h2>\n" + Nav() + "<p>";
  for (std::size_t s = 1; s < byStrokes_.size(); ++s)
    if (!byStrokes_[s].empty())
      body += Link(kStrokeDir + std::to_string(s) + ".htm", std::to_string(s) + "画"_gbk) + " ";
  body += "</p>\n";
  return Html("笔画索引"_gbk, body);
}

// strokes must index a non-empty list, which Page checks.
std::string KnowledgeSite::StrokePage(int strokes) const {
  const std::string title = std::to_string(strokes) + "画"_gbk;
  std::string body = "<h2>" + title + "</h2>\n" + Nav() + "<p>" + CharLinks(byStrokes_[strokes]) + "</p>\n";
  return Html(title, body);
}

std::string KnowledgeSite::CharPage(const std::string& ch) const {
  const std::string py = PinyinText(ch, false);
  const std::string element = CharElement(ch);
  const int s = SimplifiedStrokes(ch);
  std::string body = "<h1>" + ch + "</h1>\n" + Nav() + "<table border=1 cellpadding=4>\n";
  // The pinyin links to its syllable page, which exists because the constructor filed the
  // character under the same PinyinText result.
  body += "<tr><td>" + "拼音"_gbk + "</td><td>" + (py.empty() ? "" : Link(kPinyinDir + py + ".htm", py)) +
          "</td></tr>\n";
  // The count is linked only when positive, because the constructor filed the character under that
  // count and so its page exists; zero or less shows nothing.
  body += "<tr><td>" + "简体笔画"_gbk + "</td><td>" +
          (s > 0 ? Link(kStrokeDir + std::to_string(s) + ".htm", std::to_string(s)) : std::string()) +
          "</td></tr>\n";
  body += "<tr><td>" + "康熙笔画"_gbk + "</td><td>" + std::to_string(KangxiStrokes(ch)) + "</td></tr>\n";
  body += "<tr><td>" + "五行"_gbk + "</td><td>" + (element.empty() ? "未收录"_gbk : element) + "</td></tr>\n";
  body += "</table>\n";
  return Html(ch, body);
}

// Anchors s1, s2 and so on number the surnames from 1 in data order, and BaijiaxingPage links to
// the same numbers.
std::string KnowledgeSite::OriginsPage() const {
  std::string body = "<h2>" + "姓氏起源"_gbk + "</h2>\n" + Nav() + "<p>";
  for (std::size_t i = 0; i < surnames_.size(); ++i)
    body += Link("#s" + std::to_string(i + 1), surnames_[i].first) + " ";
  body += "</p>\n";
  for (std::size_t i = 0; i < surnames_.size(); ++i)
    body += "<h3><a name=\"s" + std::to_string(i + 1) + "\"></a>" + surnames_[i].first + "姓"_gbk +
            "</h3>\n<p>" + Escape(surnames_[i].second) + "</p>\n";
  return Html("姓氏起源"_gbk, body);
}

std::string KnowledgeSite::BaijiaxingPage() const {
  // Each data line is the rhyme's line, a tab, and its surnames in order; each surname is linked
  // where it stands in the line, so 马 inside 司马 is never taken for the surname 马.
  std::map<std::string, std::size_t> anchor;
  // emplace keeps the first anchor when a surname appears twice in the data.
  for (std::size_t i = 0; i < surnames_.size(); ++i) anchor.emplace(surnames_[i].first, i + 1);
  std::string body = "<h2>" + "百家姓"_gbk + "</h2>\n" + Nav();
  for (const std::string& data : baijiaxing_) {
    const std::size_t tab = data.find('\t');
    std::string line = data.substr(0, tab), out;
    std::size_t at = 0;
    if (tab != std::string::npos)
      for (const std::string& name : SplitText(data.substr(tab + 1), " ")) {
        // Each name is searched from the end of the previous match, so names must come in the
        // line's order. An empty name or one not found is skipped, and the text around it is
        // copied as it is.
        const std::size_t pos = name.empty() ? std::string::npos : line.find(name, at);
        if (pos == std::string::npos) continue;
        auto it = anchor.find(name);
        out += line.substr(at, pos - at) +
               (it == anchor.end() ? name : Link(kOrigins + "#s" + std::to_string(it->second), name));
        at = pos + name.size();
      }
    // Appends the text after the last linked name; a line without a tab is copied whole, with no
    // links.
    body += "<p>" + out + line.substr(at) + "</p>\n";
  }
  return Html("百家姓"_gbk, body);
}

}  // namespace nw::service
