#pragma once
// The naming-character table (data/naming_chars.tsv): for every character a given name may use,
// how fit it is for a name, which sex it leans to, a short meaning in our own words and Unihan's
// English gloss (readings are the reading table's, engine/readings.h). One table; the best-names
// search, the score report and `namecli char` all read it. Lookups are O(1) by GBK code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/result.h"

namespace nw {

// 常用 (common in given names), 佳 (good), 可 (rare but fine), 不宜 (unsuitable).
enum class NameFitness : std::uint8_t { kCommon, kGood, kFine, kUnsuitable };

struct NamingChar {
  std::string ch;       // GBK, two bytes
  NameFitness fitness = NameFitness::kFine;
  int lean = 0;         // -3 (女3) .. 0 (中) .. +3 (男3): sign the sex, size the strength
  std::string meaning;  // GBK, our own words
  std::string reason;   // GBK, why unsuitable ("贬义", "其他：…"); empty otherwise
  std::string gloss;    // GBK, Unihan's kDefinition (English)
};

class NamingCharTable {
 public:
  // From the table's text (UTF-8, tab-separated, lines starting with '#' ignored): 字, 等级,
  // 倾向, 字义, 不宜原因 and, when present, the English gloss. An error names the first
  // line that cannot be read.
  static Result<NamingCharTable> Parse(std::string_view utf8);

  // The row of a GBK character; nullptr when the table does not hold it.
  const NamingChar* Find(std::string_view gbkChar) const;
  const std::vector<NamingChar>& Rows() const { return rows_; }

 private:
  std::vector<NamingChar> rows_;
  std::vector<std::int32_t> index_;  // by GBK code: row + 1, 0 for none
};

// The shipped table, read once on first use.
const NamingCharTable& NamingChars();

// Whether the shipped table marks the character 不宜 for a given name; false for characters
// it does not hold.
bool IsUnsuitableForName(std::string_view gbkChar);

// "常用" "佳" "可" "不宜" (GBK); "男2" "中" "女1" (GBK).
std::string FitnessText(NameFitness fitness);
std::string LeanText(int lean);

}  // namespace nw
