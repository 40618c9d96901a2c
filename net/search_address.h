#pragma once
// The address of a web search for a name: the configured search page (NW_SEARCH_ADDRESS) with
// the name percent-encoded as UTF-8, as the address's own "ie=utf-8" declares.
#include <string>
#include <string_view>

namespace nw::net {

// base + "?wd=" + the name's UTF-8 bytes percent-encoded + the page's fixed parameters. The
// empty text when `base` is not an http or https address, so nothing else is ever opened.
std::string SearchAddress(std::string_view base, std::string_view nameGbk);

}  // namespace nw::net
