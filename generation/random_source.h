#pragma once
// Sources of random draws. The program's one source lives in its naming context; tests and
// benchmarks pass a seeded one.
#include <cstdint>
#include <mutex>
#include <random>

namespace nw {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in lo..hi, both included; lo when hi < lo.
  virtual int UniformInt(int lo, int hi) = 0;
};

// Seeded from the system once, at construction. Safe from any thread: poetry and nickname
// workers draw too.
class SystemRandom : public RandomSource {
 public:
  SystemRandom();
  int UniformInt(int lo, int hi) override;

 private:
  std::mutex mutex_;
  std::mt19937 engine_;
};

// A seeded generator for tests and benchmarks that want repeatable draws.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  int UniformInt(int lo, int hi) override;

 private:
  std::uint64_t state_;
};

}  // namespace nw
