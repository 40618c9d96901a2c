#include "tests/support/test_support.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "text/gbk.h"

namespace nw::test {

std::string gbk(std::string_view s) { return Utf8ToGbk(s); }
std::string utf8(std::string_view s) { return GbkToUtf8(s); }

std::filesystem::path SourceDir() {
  const char* p = std::getenv("NW_SOURCE_DIR");
  return p ? std::filesystem::path(p) : std::filesystem::current_path();
}

std::filesystem::path BinaryDir() {
  const char* p = std::getenv("NW_BINARY_DIR");
  return p ? std::filesystem::path(p) : std::filesystem::current_path();
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TempDir::TempDir() {
  std::random_device rd;
  std::mt19937_64 gen(rd());
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("nwtest-" + std::to_string(gen()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {

// Clears (or sets back) the file-permission override capabilities in this thread's effective set.
bool SetPermissionOverride(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
  if (on)
    data[0].effective |= bits & data[0].permitted;
  else
    data[0].effective &= ~bits;
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ReadOnlyDir::ReadOnlyDir(const std::filesystem::path& path) : path_(path) {
  std::filesystem::create_directories(path_);
  std::filesystem::permissions(path_, std::filesystem::perms(0555));
  if (geteuid() == 0) droppedCapabilities_ = SetPermissionOverride(false);
  const std::filesystem::path probe = path_ / ".probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  usable_ = fd < 0;
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
  }
}

ReadOnlyDir::~ReadOnlyDir() {
  if (droppedCapabilities_) SetPermissionOverride(true);
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms(0755), ec);
}

PermissionsApply::PermissionsApply() {
  if (geteuid() != 0) {
    usable_ = true;
    return;
  }
  droppedCapabilities_ = usable_ = SetPermissionOverride(false);
}

PermissionsApply::~PermissionsApply() {
  if (droppedCapabilities_) SetPermissionOverride(true);
}

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string PythonWith(const std::string& module) {
  for (const char* python : {"/usr/bin/python3", "python3"})
    if (RunCommand(std::string(python) + " -c 'import " + module + "'").status == 0) return python;
  return "";
}

}  // namespace nw::test
