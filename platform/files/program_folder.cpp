#include "platform/files/program_folder.h"

#include <system_error>

namespace nw {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path ShippedDataDir(const std::filesystem::path& programDir) {
  std::error_code ec;
  if (std::filesystem::exists(programDir / "data" / "data.dll", ec)) return programDir / "data";
  return (programDir.parent_path() / "share" / "nameworkbench").lexically_normal();
}

std::filesystem::path ShippedDatabaseFile() { return ShippedDataDir(ProgramFolder()) / "data.dll"; }

}  // namespace nw
