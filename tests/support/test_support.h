#pragma once
// Shared helpers for tests: GBK literals from UTF-8 source, temporary folders, paths.
#include <filesystem>
#include <string>
#include <string_view>

namespace nw::test {

// GBK bytes of a UTF-8 literal: gbk("王浩").
std::string gbk(std::string_view utf8);
// UTF-8 of GBK bytes, for readable failure messages.
std::string utf8(std::string_view gbk);

// The source tree and the build tree (set by CTest; fall back to the working folder).
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

// The whole content of a file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// A fresh folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A folder no file can be created in, for write-failure tests. Mode 0555; when the tests run as
// root, the permission override is also dropped from this thread for the object's lifetime (root
// would write there anyway). Usable() says whether that worked on this machine.
class ReadOnlyDir {
 public:
  explicit ReadOnlyDir(const std::filesystem::path& path);
  ~ReadOnlyDir();
  ReadOnlyDir(const ReadOnlyDir&) = delete;
  ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  bool Usable() const { return usable_; }

 private:
  std::filesystem::path path_;
  bool droppedCapabilities_ = false;
  bool usable_ = false;
};

// File permissions hold for this thread while the object lives, even when the tests run as root
// (the permission override is dropped, as ReadOnlyDir does). Usable() says whether that worked.
class PermissionsApply {
 public:
  PermissionsApply();
  ~PermissionsApply();
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;
  bool Usable() const { return usable_; }

 private:
  bool droppedCapabilities_ = false;
  bool usable_ = false;
};

// Runs a shell command; its exit status and everything it printed (stdout and stderr).
struct CommandResult {
  int status = -1;
  std::string output;
};
CommandResult RunCommand(const std::string& command);

// A python3 that can import `module` (Debian's first, then the one on PATH); empty when none.
std::string PythonWith(const std::string& module);

}  // namespace nw::test
