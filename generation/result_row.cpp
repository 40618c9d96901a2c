#include "generation/result_row.h"

#include "engine/score.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace {
const std::string& OpenMark() { return "【"_gbk; }
}  // namespace

std::string ResultRowText(std::string_view fullName, std::string_view score) {
  return std::string(fullName) + ScoreTag(score);
}

double ShownScore(std::string_view row) {
  const int at = FindText(row, OpenMark());
  if (at < 0) return 0;
  return LeadingNumber(MidBytes(row, at + static_cast<int>(OpenMark().size()), 3));
}

std::string RowName(std::string_view row) {
  const int at = FindText(row, OpenMark());
  return std::string(at < 0 ? row : row.substr(0, static_cast<std::size_t>(at - 1)));
}

bool PassesThreshold(std::string_view row, std::string_view thresholdText) {
  return !NumberAtLeast(LeadingNumber(thresholdText), ShownScore(row));
}

bool SeenNameSet::Add(std::string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  return names_.emplace(text).second;
}

bool SeenNameSet::Contains(std::string_view text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return names_.count(std::string(text)) > 0;
}

std::size_t SeenNameSet::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return names_.size();
}

}  // namespace nw
