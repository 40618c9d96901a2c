#include "generation/name_details.h"

#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/score.h"

namespace nw {

std::array<std::string, 8> NameDetailColumns(std::string_view serial, std::string_view fullName,
                                             const ThreeTalentsLookup& talents) {
  return {std::string(serial),
          std::string(fullName),
          NamePinyinText(fullName, true),
          NameElementsText(fullName),
          NameStrokesText(fullName),
          NameKangxiStrokesText(fullName),
          FiveGridsText(ComputeFiveGrids(fullName)),
          std::to_string(ScoreName(fullName, talents))};
}

}  // namespace nw
