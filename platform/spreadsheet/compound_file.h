#pragma once
// The compound file container of .xls files (version 3, 512-byte sectors) holding one stream.
#include <string>
#include <string_view>

namespace nw {

// A container with the single stream `name` (ASCII, under 32 characters). Streams shorter than
// 4096 bytes are padded with zero bytes to that size, so they live in ordinary sectors and the
// container needs no mini stream; readers stop at the stream's own end marker.
std::string CompoundFile(std::string_view name, std::string_view stream);

}  // namespace nw
