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
#include <unordered_map>
#include <vector>

namespace nw::service {

// Where Debian's python3-jieba keeps its dictionary.
inline constexpr const char* kJiebaDictionary = "/usr/lib/python3/dist-packages/jieba/dict.txt";

class WordDictionary {
 public:
  // Words of two to four characters (longer ones never hold a name's pair on their own).
  // Words of one to four characters are kept (a longer word never decides a name's pair).
  static std::unique_ptr<WordDictionary> Read(std::istream& in);
  static std::unique_ptr<WordDictionary> Load(const std::filesystem::path& file, std::string& error);

  // For a phrase of Han characters (code points), where each of its words ends:
  // ends[i] is true when a word ends after character i.
  void Split(const std::vector<char32_t>& phrase, std::vector<bool>& ends) const;

  std::size_t size() const { return words_; }

 private:
  std::unordered_map<std::uint64_t, float> counts_;  // packed word -> count (0: only a prefix)
  double logTotal_ = 0;
  std::size_t words_ = 0;
};

// Which neighbouring characters of a phrase form a word there: pair i (characters i and i+1)
// when both stand in one word, or when each is a word of its own (two free characters of a
// classical line, 修 远). Without a dictionary every pair does.
std::vector<bool> BoundPairs(const WordDictionary* words, const std::vector<char32_t>& phrase);

}  // namespace nw::service
