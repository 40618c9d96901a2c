// Kept apart so that code filling the sets with its own element lookup needs no engine tables.
#include "engine/chardata.h"
#include "generation/candidates.h"

namespace nw {

void FillElementSets(std::string_view pool, ElementSets& sets) {
  FillElementSets(pool, sets, [](std::string_view ch) { return CharElement(ch); });
}

}  // namespace nw
