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

std::filesystem::path ShippedDataDir(const std::filesystem::path& programDir) {
  std::error_code ec;
  if (std::filesystem::exists(programDir / "data" / "data.dll", ec)) return programDir / "data";
  return (programDir.parent_path() / "share" / "nameworkbench").lexically_normal();
}

std::string CharacterDatabasePath() {
  return Utf8ToGbk((ShippedDataDir(GbkToUtf8(ProgramFolder())) / "data.dll").string());
}

}  // namespace nw
