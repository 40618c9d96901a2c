#pragma once
// How a parent reads a full name aloud: the surname in its surname reading (曾 zeng1, 单 shan4),
// the given name in each character's naming reading. The homophone check reads names only through
// this, so the reading table behind it can change in one place.
#include <cstddef>
#include <string_view>

namespace nw {

// The reading with its tone number ("zeng1") of one GBK character; `surname` for a character of
// the surname. Empty when the character has no reading.
std::string_view NameSyllable(std::string_view ch, bool surname);

// How many characters of a full name (GBK, two bytes a character) the surname takes: two for a
// four-character name, else one (as GivenNameOf splits it).
std::size_t SurnameLength(std::size_t nameChars);

}  // namespace nw
