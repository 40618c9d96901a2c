#include "engine/character_database.h"

#include <filesystem>
#include <system_error>

#include "text/gbk.h"

namespace nw {

std::string ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return Utf8ToGbk(std::filesystem::current_path(ec).string());
  return Utf8ToGbk(exe.parent_path().string());
}

std::string CharacterDatabasePath() { return ProgramFolder() + "/data/data.dll"; }

}  // namespace nw
