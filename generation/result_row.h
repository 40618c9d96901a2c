#pragma once
// Result rows ("王浩宇【 92分】") and the set of names already listed.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace nw {

// A scored name as a result list holds it.
struct ResultRow {
  std::string name;  // the full name (GBK)
  int score = 0;
};

// Display: the full name followed by the score tag of its score ("王浩宇【 92分】").
std::string ResultRowText(std::string_view fullName, int score);
inline std::string ResultRowText(const ResultRow& row) { return ResultRowText(row.name, row.score); }
// With the threshold box checked, a name survives only when its score is above the threshold's
// leading number (a threshold without a number counts as 0).
bool PassesThreshold(int score, std::string_view thresholdText);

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
