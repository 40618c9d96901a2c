#include "text/config.h"

#include <cstdlib>

#include "nw_config_defaults.h"

namespace nw::config {

std::string Value(std::string_view name) {
  std::string key(name);
  if (const char* env = std::getenv(key.c_str())) return env;
  for (const auto& [k, v] : detail::kDefaults)
    if (!k.empty() && k == name) return std::string(v);
  return {};
}

}  // namespace nw::config
