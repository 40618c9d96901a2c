#pragma once
// A random source that answers from a script (clamped to the asked range), for exact draws.
#include <deque>
#include <utility>

#include "generation/random_source.h"

namespace nw::test {

class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<int> values = {}) : values_(std::move(values)) {}
  void Push(int v) { values_.push_back(v); }
  int UniformInt(int lo, int hi) override {
    lastRange_ = {lo, hi};
    int v = lo;
    if (!values_.empty()) {
      v = values_.front();
      values_.pop_front();
    }
    return v < lo ? lo : (v > hi ? hi : v);
  }
  std::pair<int, int> lastRange_{0, 0};

 private:
  std::deque<int> values_;
};

}  // namespace nw::test
