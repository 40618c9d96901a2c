#pragma once
// The lines of the poem library that an acrostic can use: every run of exactly five or seven
// characters between punctuation, indexed by character, verse form and place (head, middle,
// tail). A few lines are kept per key, picked by a hash of where they stand in the library, so the
// picks spread over all of it and stay the same from run to run.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "text/result.h"

namespace nw::service {

class PoemLines {
 public:
  enum Place { kHead = 0, kMiddle = 1, kTail = 2 };
  struct Line {
    std::uint32_t poem = 0;  // id in table poem
    std::string text;        // GBK, without punctuation
  };
  static constexpr std::size_t kKeptPerKey = 8;

  // Starts reading the database (read-only) on a thread of its own; Lines waits for it.
  static std::shared_ptr<PoemLines> Load(const std::filesystem::path& db);
  ~PoemLines();
  PoemLines(const PoemLines&) = delete;
  PoemLines& operator=(const PoemLines&) = delete;

  // Kept lines of `length` (5 or 7) characters holding the character `gbk` at `place`; empty
  // when there are none or the library could not be read.
  const std::vector<Line>& Lines(std::string_view gbk, int length, Place place) const;
  // Waits until the library is read; an error (unavailable) when it could not be.
  Result<void> Ready() const;
  std::size_t KeyCount() const;

 private:
  PoemLines() = default;
  void Read(const std::filesystem::path& db);
  void Wait() const;

  mutable std::mutex mutex_;
  mutable std::condition_variable done_;
  bool finished_ = false;
  std::string error_;
  std::unordered_map<std::uint64_t, std::vector<Line>> lines_;
  std::thread reader_;
};

}  // namespace nw::service
