#pragma once
// Initialisation ("profile") files as the Windows profile functions read and write them:
// [section] lines, then key=value lines. Section and key names match with ASCII letter case
// ignored; names and values are GBK bytes, stored as they are. Nothing is cached: every call
// reads the file afresh, every write goes straight to disk.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "text/result.h"

namespace nw::ini {

// Default buffer of the callers that read one value (10,240 bytes, terminator included).
inline constexpr std::size_t kDefaultBufferSize = 10240;

// The value of `key` in `section`, blanks around it removed and one pair of matching quotes
// stripped; `fallback` when the file, the section or the key is missing. The result holds at
// most bufferSize - 1 bytes, cut back to a whole character.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback = {},
                              std::size_t bufferSize = kDefaultBufferSize);

// Sets `key` in `section` to `value`, keeping every other line of the file as it was. A missing
// file is created, a missing section is added at the end, a missing key at the end of its
// section. Fails with the reason (GBK: a full disk, a missing folder, no rights) when the file
// cannot be read or written; the file is then as it was. The file is replaced in one step, so a
// reader never sees half of a write.
Result<void> WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                std::string_view value);

// Removes one key, or a whole section with its keys. Removing what is not there succeeds.
Result<void> DeleteProfileKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
Result<void> DeleteProfileSection(const std::filesystem::path& file, std::string_view section);

}  // namespace nw::ini
