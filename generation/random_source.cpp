#include "generation/random_source.h"

namespace nw {

SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}

int SystemRandom::UniformInt(int lo, int hi) {
  if (hi <= lo) return lo;
  std::lock_guard<std::mutex> lock(mutex_);
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

int SeededRandom::UniformInt(int lo, int hi) {
  if (hi <= lo) return lo;
  // splitmix64: small, fast and the same on every platform.
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
  return lo + static_cast<int>(z % span);
}

}  // namespace nw
