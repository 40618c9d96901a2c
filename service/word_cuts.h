#pragma once
// Word boundaries of a classical line, for the source index: which neighbouring characters belong
// together. A dictionary of words with their counts (the form of jieba's dict.txt, "word count
// [tag]" a line) and the most probable split of each phrase into its words, as jieba finds it
// (without its guess for words the dictionary lacks). Read once when the poem database is built.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "text/result.h"

namespace nw::service {

// A table of numbers by 64-bit key (never 0), open addressing: a lookup is one probe into one
// array, which matters for the tens of millions made while the index is built.
template <typename V>
class FlatTable {
 public:
  explicit FlatTable(std::size_t capacity = 1 << 16);
  V* Find(std::uint64_t key);
  const V* Find(std::uint64_t key) const;
  V& operator[](std::uint64_t key);  // added as V{} when missing

 private:
  struct Slot {
    std::uint64_t key = 0;
    V value{};
  };
  void Grow();
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// Where Debian's python3-jieba keeps its dictionary.
inline constexpr const char* kJiebaDictionary = "/usr/lib/python3/dist-packages/jieba/dict.txt";

class WordDictionary {
 public:
  // Words of two to four characters (longer ones never hold a name's pair on their own).
  // Words of one to four characters are kept (a longer word never decides a name's pair), but
  // no proper names of places, bodies or things (tags ns, nz, nt, nrt).
  static std::unique_ptr<WordDictionary> Read(std::istream& in);
  // A missing file fails as I/O, one without words as invalid input.
  static Result<std::unique_ptr<WordDictionary>> Load(const std::filesystem::path& file);

  // For a phrase of Han characters (code points), where each of its words ends:
  // ends[i] is true when a word ends after character i.
  void Split(const std::vector<char32_t>& phrase, std::vector<bool>& ends) const;
  // Whether the two characters are a word of the dictionary.
  bool IsWord(char32_t a, char32_t b) const;

  std::size_t size() const { return words_; }

 private:
  FlatTable<float> counts_;  // packed word -> count (0: only a prefix)
  double logTotal_ = 0;
  std::size_t words_ = 0;
};

// How often each two neighbouring characters stand together in the corpus (counted over every
// phrase before the index is built): the corpus's own word statistics, for the pairs the
// dictionary knows nothing of.
class PairCounts {
 public:
  // Counts say something only from a corpus of some size: below `enough` pairs (a seed list of
  // forty poems) BoundPairs does not use them.
  explicit PairCounts(std::size_t enough = 1'000'000) : enough_(enough) {}
  void Add(const std::vector<char32_t>& phrase);
  std::uint32_t Count(char32_t a, char32_t b) const;
  bool Enough() const { return total_ >= enough_; }

 private:
  FlatTable<std::uint32_t> counts_{1 << 20};
  std::size_t enough_, total_ = 0;
};

// Which neighbouring characters of a phrase form a word there: pair i (characters i and i+1)
// - when both stand in one word of two (子衿), in one half of a word of four (浩然|之气, 见贤|思齐;
//   not 宇轩 of 气宇|轩昂), or in a word of three when the pair is a word itself (欣欣然);
// - when each is a word of its own and the two stand together in the corpus more than once and
//   more often than either does with its other neighbour, when that one is free too and no
//   particle (修远兮, but not 沐辰 of 休沐辰良 nor 思远 of 思远人).
// Without a dictionary every pair does; without counts (or too few) every pair of free characters
// does.
std::vector<bool> BoundPairs(const WordDictionary* words, const std::vector<char32_t>& phrase,
                             const PairCounts* counts = nullptr);

}  // namespace nw::service
