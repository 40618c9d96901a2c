#pragma once
// Why a file operation failed, in words for the user (UTF-8), from its errno: a full disk, a
// read-only disk, no rights, a missing folder.
#include <string>

namespace nw {

std::string SystemReason(int error);

}  // namespace nw
