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

}  // namespace nw::test
