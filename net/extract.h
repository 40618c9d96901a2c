#pragma once
// Cutting pieces out of web pages by marker texts, a regular-expression object, and form-value
// percent-encoding. Texts are GBK byte strings. Regular expressions match by characters: the text
// is matched as Unicode (PCRE2, UTF mode), so a trail byte never matches on its own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nw::net {

// Inside a TextBetween marker this text stands for one double quote.
inline constexpr std::string_view kQuoteMark = "#\xD2\xFD\xBA\xC5";  // "#引号"

// The text between the first `left` and the first `right` after it, letter case ignored;
// the empty text when either is missing.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right);

// Every shortest piece between `left` and `right` on one line, left to right without overlap,
// each put between `prefix` and `suffix`, into `list` (emptied first). Gives the count.
int AllTextsBetween(std::string_view text, std::string_view left, std::string_view right,
                    std::vector<std::string>& list, std::string_view prefix = {},
                    std::string_view suffix = {});

// Escapes ? * + [ ] ( ) { } for a pattern; every other sign keeps its meaning.
std::string RegexEscape(std::string_view text);

// Every byte as "%" and two upper-case hexadecimal digits.
std::string PercentEncode(std::string_view text);
// "%" with two hexadecimal digits becomes that byte; everything else stays as it is.
std::string PercentDecode(std::string_view text);

// A regular expression run over a text, keeping its matches. The expression language is the
// Perl-like one; "." never matches a line feed, "^" and "$" see only line feeds as line ends.
class RegexObject {
 public:
  RegexObject();
  ~RegexObject();
  RegexObject(const RegexObject&);
  RegexObject& operator=(const RegexObject&);

  // Runs `pattern` over `subject` and keeps the matches (all of them with `global`, else the
  // first). False when the pattern is not a valid expression; then no match is kept.
  bool Execute(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
               bool multiline = true, bool global = true);
  // The pattern of the last Execute (the empty text before the first).
  std::string Pattern() const;
  int Count() const;
  // Match i (1-based) and its group j (1-based); the empty text when there is none.
  std::string MatchText(int i) const;
  std::string SubMatchText(int i, int j) const;
  // Number of groups of the first match; 0 when there is no match.
  int SubMatchCount() const;
  // The kept subject with the matches replaced ($1, $2 ... and $$ in `replacement`).
  std::string Replace(std::string_view replacement) const;

 private:
  struct State;
  std::shared_ptr<const State> state_;
};

}  // namespace nw::net
