#include "generation/best/chart.h"

#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/readings.h"
#include "text/gbk_literal.h"

namespace nw::best {

Result<BirthReading> ChartForBirth(const DateTime& moment, calendar::ZiHourRule rule) {
  if (moment == kNoDateTime || !IsValidDateTime(moment))
    return Error{"这不是一个有效的出生日期和时辰，无法排出八字。"_gbk, ErrorKind::kInvalidInput};
  const auto found = calendar::GetPillarPositions(moment, rule);
  if (!found || (*found)[0] == 0)
    return Error{"出生日期不在万年历的范围（1901年2月19日至2048年12月31日）之内，无法排出八字。"_gbk,
                 ErrorKind::kInvalidInput};
  BirthReading r;
  r.pillars = *found;
  for (int i = 0; i < 4; ++i) r.pillarNames += (i ? " " : "") + calendar::CycleName(r.pillars[i]);
  r.reading = ReadFavourable(r.pillars);
  return r;
}

NameFacts FactsOf(const std::string& fullName) {
  NameFacts f;
  f.grids = FiveGridsText(ComputeFiveGrids(fullName));
  f.elements = NameElementsText(fullName);
  f.strokes = NameKangxiStrokesText(fullName);
  f.pinyin = FullNamePinyin(fullName);
  f.homophone = HomophoneWarningOf(fullName);
  return f;
}

}  // namespace nw::best
