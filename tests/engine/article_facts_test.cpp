// The naming-knowledge articles (data/knowledge/articles.tsv) and the 81-number table
// (data/db/n81.csv) quote the program's own facts: every stroke count, reading, element and luck
// word they state is what the engine computes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/chardata.h"
#include "engine/grids.h"
#include "tests/support/test_support.h"
#include "text/gbk.h"

using nw::test::gbk;
using nw::test::utf8;

namespace nw {
namespace {

std::vector<std::string> Lines(const std::string& relative) {
  std::istringstream in(test::ReadFileBytes(test::SourceDir() / relative));
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(Utf8ToGbk(line));
  return out;
}

// The luck word of a number, as the lists give it.
std::string LuckWord(int n) { return LuckText(LuckOfNumber(n)); }

bool Good(int n) { return LuckOfNumber(n) == Luck::kGreat || LuckOfNumber(n) == Luck::kGood; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number written just before byte `end` (0 and no digits: -1).
int NumberBefore(const std::string& s, std::size_t end, std::size_t* start = nullptr) {
  std::size_t b = end;
  while (b > 0 && IsDigit(s[b - 1])) --b;
  if (start) *start = b;
  return b == end ? -1 : std::stoi(s.substr(b, end - b));
}

// Walks a GBK text two bytes at a time for wide characters, one for ASCII.
std::size_t Next(const std::string& s, std::size_t i) {
  return static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size() ? i + 2 : i + 1;
}

struct Quoted {
  std::string ch;    // the character in “…” nearest before the count, or empty
  std::string also;  // the character it is written as (“万”按繁体“萬”), or empty
};

// The single quoted character a count "N画" belongs to: “X”…N画 within a short phrase, the
// phrase holding no sentence break. A second quote in the phrase (“郑”按繁体“鄭”计算为19画) names
// the form it is counted as.
Quoted QuotedBefore(const std::string& s, std::size_t digitsStart) {
  const std::string open = gbk("“"), close = gbk("”");
  const std::set<std::string> stops = {gbk("。"), gbk("，"), gbk("；"), gbk("、")};
  std::vector<std::string> chars;  // quoted single characters since the last break
  for (std::size_t i = 0; i < digitsStart; i = Next(s, i)) {
    const std::string ch = s.substr(i, Next(s, i) - i);
    // A break, or a part of the character (“海”的氵按水计4画), ends the phrase.
    if (stops.count(ch) || ch == gbk("的")) chars.clear();
    if (ch == open && s.compare(i + open.size() + 2, close.size(), close) == 0)
      chars.push_back(s.substr(i + open.size(), 2));
  }
  Quoted q;
  if (chars.empty()) return q;
  q.ch = chars.front();
  if (chars.size() > 1) q.also = chars.back();
  return q;
}

TEST(ArticleFacts, EveryQuotedStrokeCountIsTheProgramsOwn) {
  const std::string hua = gbk("画"), kangxi = gbk("康熙"), open = gbk("（"), comma = gbk("，");
  int checked = 0, described = 0;
  for (const std::string& line : Lines("data/knowledge/articles.tsv")) {
    SCOPED_TRACE(utf8(line.substr(0, line.find('\t'))));
    for (std::size_t p = 0; (p = line.find(hua, p)) != std::string::npos; p += hua.size()) {
      std::size_t start;
      const int n = NumberBefore(line, p, &start);
      if (n < 0) continue;
      // X（pinyin，康熙N画，element）: the generated character descriptions.
      if (start >= kangxi.size() && line.compare(start - kangxi.size(), kangxi.size(), kangxi) == 0) {
        const std::size_t before = start - kangxi.size() - comma.size();
        const std::size_t paren = line.rfind(open, before);
        if (paren != std::string::npos && paren >= 2 && line.compare(before, comma.size(), comma) == 0 &&
            before - paren - open.size() < 10) {
          const std::string ch = line.substr(paren - 2, 2);
          const std::string pinyin = line.substr(paren + open.size(), before - paren - open.size());
          const std::size_t elementAt = p + hua.size() + comma.size();
          EXPECT_EQ(KangxiStrokes(ch), n) << utf8(ch);
          EXPECT_EQ(PinyinText(ch, false), pinyin) << utf8(ch);
          EXPECT_EQ(CharElement(ch), line.substr(elementAt, 2)) << utf8(ch);
          ++described;
          continue;
        }
      }
      const Quoted q = QuotedBefore(line, start);
      if (q.ch.empty()) continue;
      EXPECT_EQ(KangxiStrokes(q.ch), n) << utf8(q.ch);
      if (!q.also.empty()) EXPECT_EQ(KangxiStrokes(q.also), n) << utf8(q.also);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);  // the surname articles alone quote a hundred counts
  EXPECT_GT(described, 500);
}

TEST(ArticleFacts, SurnameArticlesCombinationsAllLandOnLuckyNumbers) {
  const std::string intro = gbk("按康熙字典计"), list = gbk("都落在吉或大吉："), heaven = gbk("天格是");
  int surnames = 0;
  for (const std::string& line : Lines("data/knowledge/articles.tsv")) {
    const std::size_t at = line.find(intro);
    const std::size_t combos = line.find(list);
    if (at == std::string::npos || combos == std::string::npos) continue;
    const std::string surname = line.substr(at - 2 - gbk("”").size(), 2);
    SCOPED_TRACE(utf8(surname));
    const int k = KangxiStrokes(surname);
    EXPECT_EQ(std::stoi(line.substr(at + intro.size())), k);
    EXPECT_EQ(std::stoi(line.substr(line.find(heaven) + heaven.size())), k + 1);
    std::size_t p = combos + list.size();
    int pairs = 0;
    while (p < line.size() && IsDigit(line[p])) {
      std::size_t used;
      const int a = std::stoi(line.substr(p), &used);
      p += used + 1;  // '+'
      const int b = std::stoi(line.substr(p), &used);
      p += used;
      EXPECT_TRUE(Good(k + a) && Good(a + b) && Good(b + 1) && Good(k + a + b)) << a << "+" << b;
      ++pairs;
      if (line.compare(p, 2, gbk("、")) != 0) break;
      p += 2;
    }
    EXPECT_GT(pairs, 0);
    ++surnames;
  }
  EXPECT_GE(surnames, 90);
}

TEST(ArticleFacts, LuckWordsOfTheArticlesAndTheTableAreTheEngines) {
  // The N81 table the report shows.
  int rows = 0;
  for (const std::string& line : Lines("data/db/n81.csv")) {
    if (line.empty() || !IsDigit(line[0])) continue;
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string x; std::getline(in, x, ',');) f.push_back(x);
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[2], LuckWord(std::stoi(f[0]))) << f[0];
    ++rows;
  }
  EXPECT_EQ(rows, 81);
  // "N：phrase（luck）" in the nine number articles; the list of lucky numbers in article 37.
  const std::string colon = gbk("："), open = gbk("（"), close = gbk("）"), none = gbk("表中未标吉凶");
  int quoted = 0;
  std::set<int> listed;
  for (const std::string& line : Lines("data/knowledge/articles.tsv")) {
    for (std::size_t p = 0; (p = line.find(colon, p)) != std::string::npos; p += colon.size()) {
      const int n = NumberBefore(line, p);
      const std::size_t o = line.find(open, p), c = line.find(close, p);
      if (n < 1 || n > 81 || o == std::string::npos || c == std::string::npos || c < o || o - p > 40) continue;
      const std::string word = line.substr(o + open.size(), c - o - open.size());
      EXPECT_EQ(word == none ? "" : word, LuckWord(n)) << n;
      ++quoted;
    }
    const std::string lead = gbk("其中"), tail = gbk("等数为吉或大吉");
    const std::size_t a = line.find(lead), b = line.find(tail);
    if (a != std::string::npos && b != std::string::npos && a < b) {
      std::string nums = line.substr(a + lead.size(), b - a - lead.size());
      for (std::size_t i = 0; i < nums.size(); i = Next(nums, i))
        if (IsDigit(nums[i]) && (i == 0 || !IsDigit(nums[i - 1]))) listed.insert(std::stoi(nums.substr(i)));
    }
  }
  EXPECT_EQ(quoted, 81);
  std::set<int> good;
  for (int n = 1; n <= 81; ++n)
    if (Good(n)) good.insert(n);
  EXPECT_EQ(listed, good);
  EXPECT_TRUE(good.count(45) && good.count(47) && good.count(68));
}

}  // namespace
}  // namespace nw
