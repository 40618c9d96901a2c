#include "tests/support/test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <random>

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

}  // namespace nw::test
