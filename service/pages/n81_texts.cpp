#include "service/pages/n81_texts.h"

#include <vector>

#include "text/text.h"

namespace nw::service {

NameDatabase::NameDatabase(const std::filesystem::path& file) {
  open_ = connection_.Open(file, "").ok();
  std::vector<std::vector<std::string>> rows;
  if (open_ && connection_.Query("select num, phrase, luck, foundation, meaning from N81", rows)) {
    for (auto& r : rows) {
      if (r.size() < 5) continue;
      long long n = TruncateToInteger(LeadingNumber(r[0]));
      if (n >= 1 && n <= 81) n81_[n] = N81Text{r[1], r[2], r[3], r[4]};
    }
  }
}

const std::optional<N81Text>& NameDatabase::N81(int number) const {
  static const std::optional<N81Text> none;
  return number >= 1 && number <= 81 ? n81_[number] : none;
}

int WithinEightyOne(long long number) {
  if (number <= 81) return static_cast<int>(number);
  return static_cast<int>((number - 1) % 80 + 1);
}

}  // namespace nw::service
