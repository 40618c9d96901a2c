#pragma once
// The naming-knowledge site served by query-service under /P20090828/: the articles of the
// 取名知识 tree, the dictionary indexes by pinyin and by stroke count with a page per GB2312
// character, the surname origins and the 百家姓. Pages are GBK HTML built from our data files and
// character tables; nothing here keeps mutable state, so any thread may ask.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nw::service {

inline constexpr std::string_view kKnowledgeRoot = "/P20090828/";

// The site's texts, UTF-8, as in data/: article titles one a line; articles "n<TAB>paragraph<TAB>...";
// surname origins "surname<TAB>text"; the 百家姓 one line of the rhyme a line.
struct KnowledgeTexts {
  std::string titles, articles, surnames, baijiaxing;
};

class KnowledgeSite {
 public:
  explicit KnowledgeSite(const KnowledgeTexts& texts);
  // The site built from the data files compiled into the program.
  static const KnowledgeSite& Builtin();

  // The GBK HTML page at `path` (percent-decoded, no query), or nothing when there is none.
  std::optional<std::string> Page(std::string_view path) const;
  // Every path Page answers, for an exact-path routing table.
  std::vector<std::string> Paths() const;

  std::size_t ArticleCount() const { return titles_.size(); }

 private:
  struct Article {
    std::vector<std::string> paragraphs;  // GBK
  };
  std::string ArticlePage(int n) const;
  std::string PinyinIndex() const;
  std::string LetterPage(char letter) const;
  std::string SyllablePage(const std::string& syllable) const;
  std::string StrokeIndex() const;
  std::string StrokePage(int strokes) const;
  std::string CharPage(const std::string& ch) const;
  std::string OriginsPage() const;
  std::string BaijiaxingPage() const;

  std::vector<std::string> titles_;                            // GBK
  std::vector<Article> articles_;                              // by position - 1; empty when not written
  std::vector<std::pair<std::string, std::string>> surnames_;  // GBK, in data order
  std::vector<std::string> baijiaxing_;                        // GBK lines
  std::vector<std::string> syllables_;                         // sorted, each with characters
  std::vector<std::vector<std::string>> bySyllable_;           // characters per syllable
  std::vector<std::vector<std::string>> byStrokes_;            // characters per simplified count
};

// The GB2312 Hanzi in code order (levels 1 and 2, 6,763 characters), GBK.
const std::vector<std::string>& Gb2312Hanzi();

}  // namespace nw::service
