#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace nw {
namespace {

WriteFailure Failure(const std::filesystem::path& path, int error, std::string_view what) {
  return {path, error, std::string(what) + ": " + std::strerror(error)};
}

// Creates an empty file with a fresh name in the target's folder (same file system, so the
// rename is atomic). It gets the mode a new file gets, or the replaced file's mode.
std::optional<WriteFailure> CreateTemp(const std::filesystem::path& path, std::filesystem::path& temp,
                                       int& fd) {
  if (path.filename().empty()) return WriteFailure{path, EISDIR, "no file name given"};
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned tag = random() ^ (static_cast<unsigned>(::getpid()) << 12) ^ counter++;
    temp = path.parent_path() / ("." + path.filename().string() + "." + std::to_string(tag) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) break;
    if (errno != EEXIST)
      return Failure(path, errno, "cannot create a file in " + path.parent_path().string());
  }
  if (fd < 0) return Failure(path, EEXIST, "cannot create a file in " + path.parent_path().string());
  struct stat old;
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  return std::nullopt;
}

std::optional<WriteFailure> WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure(path, errno, "write");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

std::optional<WriteFailure> Finish(int fd, const std::filesystem::path& temp,
                                   const std::filesystem::path& path, std::optional<WriteFailure> failure) {
  if (!failure && ::fsync(fd) != 0) failure = Failure(path, errno, "write");
  if (::close(fd) != 0 && !failure) failure = Failure(path, errno, "write");
  if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) failure = Failure(path, errno, "rename");
  if (failure) ::unlink(temp.c_str());
  return failure;
}

}  // namespace

std::optional<WriteFailure> ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temp;
  int fd = -1;
  if (auto failure = CreateTemp(path, temp, fd)) return failure;
  return Finish(fd, temp, path, WriteAll(fd, bytes, path));
}

std::optional<WriteFailure> ReplaceFileWith(const std::filesystem::path& path, const TempFileWriter& write) {
  std::filesystem::path temp;
  int fd = -1;
  if (auto failure = CreateTemp(path, temp, fd)) return failure;
  std::optional<WriteFailure> failure = write(temp);
  if (failure) failure->path = path;
  return Finish(fd, temp, path, std::move(failure));
}

}  // namespace nw
