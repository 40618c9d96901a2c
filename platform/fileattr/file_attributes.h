#pragma once
// File attributes in the Windows sense (read-only 1, hidden 2, system 4).
#include <filesystem>

namespace nw::platform {

inline constexpr unsigned kAttributeReadOnly = 1;
inline constexpr unsigned kAttributeHidden = 2;
inline constexpr unsigned kAttributeSystem = 4;

// Marks a file or folder. None of the three has a meaning here: a hidden or system mark does
// not exist on this file system, and read-only on a folder never stops writes to the files in
// it on the system these marks come from, so honouring it with permissions would break the
// settings file. Nothing is changed; false only when the path does not exist.
bool SetFileAttributes(const std::filesystem::path& path, unsigned attributes);

}  // namespace nw::platform
