#pragma once
// The 2012 zodiac-year page (2012年生肖运程): one fixed article per animal, chosen by the item
// text of the page's list.
#include <string>
#include <string_view>
#include <vector>

namespace nw::tools {

// "生肖鼠的2012年的运程 " .. "生肖猪的2012年的运程 " (GBK, one trailing space each), rat first.
const std::vector<std::string>& ZodiacYearItems();

// The article of animal 0 (鼠) .. 11 (猪): GBK, CR LF line breaks; empty outside 0..11.
const std::string& ZodiacYearArticle(int animal);

// The article of the item whose text equals `itemText` exactly (trailing space included);
// nullptr when no item matches.
const std::string* ZodiacYearArticleFor(std::string_view itemText);

}  // namespace nw::tools
