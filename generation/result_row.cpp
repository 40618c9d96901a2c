#include "generation/result_row.h"

#include "engine/score.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
std::string ResultRowText(std::string_view fullName, int score) {
  return std::string(fullName) + ScoreTagText(score);
}

bool PassesThreshold(int score, std::string_view thresholdText) {
  return !NumberAtLeast(LeadingNumber(thresholdText), score);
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
