#pragma once
// The names of the running processes, as a process list shows them: the executable's file
// name (name and extension, no folder).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nw::platform {

// One name per running process (the calling one included), in no particular order. A process
// whose executable link cannot be read (another user's, a kernel thread) is named by the
// first word of its command line, or failing that by its short kernel name. With `owner`, only the
// processes of that user id.
std::vector<std::string> RunningProcessNames(const std::filesystem::path& procRoot = "/proc",
                                             std::optional<unsigned> owner = std::nullopt);

// The file name of this process's own executable.
std::string OwnExecutableName();

}  // namespace nw::platform
