#pragma once
// Writing a whole file so that the target is replaced only once the new content is complete:
// the content goes to a fresh file beside the target, which is then renamed over it. A failure
// leaves the target as it was and no temporary file behind, and says why.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nw {

struct WriteFailure {
  std::filesystem::path path;  // the file the user asked for
  int error = 0;               // errno, or 0 when the failure is not the system's
  std::string detail;          // what failed, in English (for a log or a message's second line)
};

// Writes `bytes` as the whole content of `path`. nullopt on success.
std::optional<WriteFailure> ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// For writers that insist on writing a named file themselves: `write` gets the temporary file's
// path (already created, empty) and returns nullopt on success or its own failure.
using TempFileWriter = std::function<std::optional<WriteFailure>(const std::filesystem::path& temp)>;
std::optional<WriteFailure> ReplaceFileWith(const std::filesystem::path& path, const TempFileWriter& write);

}  // namespace nw
