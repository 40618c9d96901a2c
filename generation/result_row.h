#pragma once
// Result rows ("王浩宇【 92分】") and the set of names already listed.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace nw {

// The full name followed by the score tag of its score.
std::string ResultRowText(std::string_view fullName, std::string_view score);
// The number in the three bytes that follow the first "【" of a row; 0 without one.
double ShownScore(std::string_view row);
// The name part of a row: the text before the first "【" (the whole text without one).
std::string RowName(std::string_view row);
// With the threshold box checked, a row survives only when its shown score is above the
// threshold's leading number (a threshold without a number counts as 0).
bool PassesThreshold(std::string_view row, std::string_view thresholdText);

// Texts compared byte for byte; adding reports whether the text was new. Never cleared. The
// program's one set (in its naming context) is shared by three-character generation, the
// favourites list and the pick list.
class SeenNameSet {
 public:
  bool Add(std::string_view text);
  bool Contains(std::string_view text) const;
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_set<std::string> names_;
};

}  // namespace nw
