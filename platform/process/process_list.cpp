#include "platform/process/process_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace nw::platform {
namespace {

// The link's target names the file; a replaced or deleted executable carries " (deleted)".
std::string NameFromExeLink(const std::filesystem::path& link) {
  std::error_code ec;
  std::filesystem::path target = std::filesystem::read_symlink(link, ec);
  if (ec) return {};
  std::string name = target.filename().string();
  constexpr std::string_view kDeleted = " (deleted)";
  if (name.size() > kDeleted.size() && name.ends_with(kDeleted)) name.resize(name.size() - kDeleted.size());
  return name;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string NameFromCommandLine(const std::filesystem::path& dir) {
  std::string cmd = ReadFile(dir / "cmdline");
  std::string first = cmd.substr(0, cmd.find('\0'));
  if (first.empty()) return {};
  return std::filesystem::path(first).filename().string();
}

std::string NameFromComm(const std::filesystem::path& dir) {
  std::string comm = ReadFile(dir / "comm");
  while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\r')) comm.pop_back();
  return comm;
}

bool IsProcessFolder(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::vector<std::string> RunningProcessNames(const std::filesystem::path& procRoot, std::optional<unsigned> owner) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(procRoot, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsProcessFolder(it->path().filename().string())) continue;
    struct stat folder;
    if (owner && (::stat(it->path().c_str(), &folder) != 0 || folder.st_uid != *owner)) continue;
    std::string name = NameFromExeLink(it->path() / "exe");
    if (name.empty()) name = NameFromCommandLine(it->path());
    if (name.empty()) name = NameFromComm(it->path());
    // A process that ended while the folder was read leaves nothing behind: skip it.
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

std::string OwnExecutableName() {
  std::string name = NameFromExeLink("/proc/self/exe");
  if (name.empty()) name = NameFromCommandLine("/proc/self");
  return name;
}

}  // namespace nw::platform
