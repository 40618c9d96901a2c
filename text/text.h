#pragma once
// Text helpers over GBK byte strings. Positions are 1-based byte positions; searches walk
// the text one character at a time so a match only ever starts on a character boundary.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nw {

// Applies the find/replace pairs in order, each over the result of the one before,
// ASCII letter case ignored; a pair with an empty find text does nothing.
std::string ReplaceSubtexts(std::string_view text,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> pairs);
// Replaces every occurrence (exact bytes, or ASCII case ignored), character-boundary aligned.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with,
                       bool ignoreCase = false);

// Splits at every occurrence of sep. A text that ends with sep yields no empty last piece;
// an empty first or middle piece is kept. The empty text gives no piece. An empty
// separator gives the whole text as one piece.
std::vector<std::string> SplitText(std::string_view text, std::string_view sep);

// 1-based byte position of the first occurrence of needle at or after `from` (1-based),
// matching only at character boundaries; -1 when absent. An empty needle is not found.
int FindText(std::string_view text, std::string_view needle, int from = 1, bool ignoreCase = false);
inline bool ContainsText(std::string_view text, std::string_view needle, bool ignoreCase = false) {
  return FindText(text, needle, 1, ignoreCase) > 0;
}

// Half-width ASCII 0x21..0x7E and the space to their full-width GBK forms, and back.
// Other bytes (line breaks, control characters, other two-byte characters) are kept.
std::string ToFullWidth(std::string_view text);
std::string ToHalfWidth(std::string_view text);

// The leading decimal number of a text: optional blanks, sign, digits, fraction; full-width
// digits and signs count as their half-width forms. 0 when there is none.
double LeadingNumber(std::string_view text);
// a >= b with the program's tolerance of 1e-7.
inline bool NumberAtLeast(double a, double b) { return a - b >= -1e-7; }
// Real to integer by truncation toward zero.
long long TruncateToInteger(double v);
// Plain decimal text without leading zeros.
std::string NumberText(long long v);

// The first `n` bytes / the last `n` bytes (clamped), as the described byte operations.
std::string LeftBytes(std::string_view text, std::size_t n);
std::string RightBytes(std::string_view text, std::size_t n);
// `len` bytes from 1-based position `pos` (clamped; pos < 1 counts as 1).
std::string MidBytes(std::string_view text, int pos, std::size_t len);

// Removes leading and trailing ASCII blanks and full-width blanks.
std::string TrimBlanks(std::string_view text);

}  // namespace nw
