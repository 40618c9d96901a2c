#include "generation/random_source.h"

#include <atomic>
#include <mutex>
#include <random>

namespace nw {
namespace {

class DefaultRandom : public RandomSource {
 public:
  DefaultRandom() : engine_(std::random_device{}()) {}
  int UniformInt(int lo, int hi) override {
    if (hi <= lo) return lo;
    std::lock_guard<std::mutex> lock(mutex_);
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
  }

 private:
  std::mutex mutex_;  // poetry and nickname workers draw too
  std::mt19937 engine_;
};

std::atomic<RandomSource*> g_override{nullptr};

}  // namespace

RandomSource& ProcessRandom() {
  if (RandomSource* s = g_override.load(std::memory_order_acquire)) return *s;
  static DefaultRandom source;  // seeded on first use, once per process
  return source;
}

void SetProcessRandom(RandomSource* source) { g_override.store(source, std::memory_order_release); }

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
