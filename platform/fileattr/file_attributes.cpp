#include "platform/fileattr/file_attributes.h"

#include <system_error>

namespace nw::platform {

bool SetFileAttributes(const std::filesystem::path& path, unsigned /*attributes*/) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace nw::platform
