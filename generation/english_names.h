#pragma once
// English names (取英文名): the two fixed lists, boys' and girls', of English given names with
// their Chinese rendering, language of origin and meaning, one entry a row.
#include <array>
#include <string>
#include <vector>

#include "generation/pools.h"

namespace nw {

// The whole list of a sex as one GBK text: entries joined by CR LF, each the English name, its
// transliteration, its language of origin and its meaning with no separator. The boys' text ends
// with CR LF, the girls' text does not.
const std::string& EnglishNameList(Sex sex);

// The list split into its entries, in order (499 for boys, 390 for girls).
std::vector<std::string> EnglishNameEntries(Sex sex);

// The names with their parts apart: name, transliteration, origin, meaning (GBK), one per name.
using EnglishNameRow = std::array<std::string, 4>;
std::vector<EnglishNameRow> EnglishNameRows(Sex sex);

}  // namespace nw
