#include "app/shell/single_instance.h"

namespace nw::app {

std::string UpperCaseTail(std::string_view name) {
  std::string out(name);
  std::size_t from = out.size() > 3 ? out.size() - 3 : 0;
  for (std::size_t i = from; i < out.size(); ++i)
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  return out;
}

int CountInstances(const std::vector<std::string>& running, std::string_view ownName) {
  const std::string upper = UpperCaseTail(ownName);
  int count = 0;
  for (const std::string& n : running)
    if (n == ownName || n == upper) ++count;
  return count;
}

}  // namespace nw::app
