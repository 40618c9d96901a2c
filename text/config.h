#pragma once
#include <string>
#include <string_view>

namespace nw::config {

// The build's value of a configuration entry (cmake/NwConfig.cmake), unless the
// environment sets a variable of the same name. Unknown names give the empty text.
std::string Value(std::string_view name);

}  // namespace nw::config
