#pragma once
// The process-wide source of random draws. Seeded once per process; tests put their own in.
#include <cstdint>

namespace nw {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in lo..hi, both included; lo when hi < lo.
  virtual int UniformInt(int lo, int hi) = 0;
};

// The source the generators use unless told otherwise. Safe from any thread.
RandomSource& ProcessRandom();
// Replaces the process source (nullptr restores the seeded default). The caller keeps the
// object alive while it is installed.
void SetProcessRandom(RandomSource* source);

// A seeded generator for tests and benchmarks that want repeatable draws.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  int UniformInt(int lo, int hi) override;

 private:
  std::uint64_t state_;
};

}  // namespace nw
