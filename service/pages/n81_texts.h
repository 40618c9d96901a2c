#pragma once
// The 81-number texts of table N81, read through CharacterDatabase, for the name test and the
// number luck pages.
#include <optional>
#include <string>

namespace nw::service::pages {

struct N81Text {
  std::string phrase, luck, foundation, meaning;  // GBK
};

// The row of a number 1..81; nullopt without an open database or without the row.
std::optional<N81Text> N81TextOf(int number);

// A number past 81 read the common way: 82 is 2 again, and so on.
int WithinEightyOne(long long number);

}  // namespace nw::service::pages
