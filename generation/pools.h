#pragma once
// The two fixed character pools that random given names are drawn from (GBK, two bytes a
// character, no character twice).
#include <string>

namespace nw {

enum class Sex { kBoy, kGirl };

const std::string& BoysPool();
const std::string& GirlsPool();
const std::string& PoolOf(Sex sex);

}  // namespace nw
