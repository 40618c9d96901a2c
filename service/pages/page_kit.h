#pragma once
// What the page modules share: the form reader, the data texts, the page frame.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::service::pages {

// The fields of a form body in their order, values decoded ("+" is a blank, "%XX" a byte).
// A field without "=" has the empty value. nullopt when the body is over `maxBody` bytes.
using Form = std::vector<std::pair<std::string, std::string>>;
std::optional<Form> ReadForm(std::string_view body, std::size_t maxBody);
// The first value of a field; nullopt when the form lacks it.
std::optional<std::string> FieldOf(const Form& form, std::string_view name);

// A form value of at most `maxChars` characters made of whole GBK characters, with nothing that
// could open or close markup; nullopt otherwise.
std::optional<std::string> PlainValue(std::string_view gbk, std::size_t maxChars);
// Decimal digits only, 1 to `maxDigits` of them; the number, or nullopt (also when it does not fit).
std::optional<long long> SmallNumber(std::string_view text, std::size_t maxDigits);

// The texts of a data file of data/fortune (key, TAB, text; '#' lines are notes), as GBK.
const std::map<std::string, std::string>& DataTexts(std::string_view file);
// One text of a data file; the empty text when it has none (a test checks every key is there).
const std::string& DataText(std::string_view file, std::string_view key);

// A whole GBK page: head with the title, the body given, the end.
std::string PageFrame(std::string_view titleGbk, std::string_view bodyGbk);

// The two-byte GBK characters of a text; nullopt when it holds anything else.
std::optional<std::vector<std::string>> GbkCharacters(std::string_view gbk);

}  // namespace nw::service::pages
