#pragma once
// What `namecli best`/`report` and the 精选名字 page show beside the search: the chart of a birth
// with its 喜用神, and the facts of a listed name. One implementation for both, so they agree.
#include <string>

#include "calendar/calendar_service.h"
#include "engine/homophone.h"
#include "generation/best/favourable.h"
#include "platform/calendar/pillar_positions.h"
#include "text/datetime.h"
#include "text/result.h"

namespace nw::best {

struct BirthReading {
  PillarPositions pillars{};
  std::string pillarNames;  // GBK, the four pillars' names separated by spaces
  FavourableReading reading;
};
// The chart of a birth moment and its 喜用神; an error (GBK, for the user) for a moment that names
// no date-time or lies outside the calendar's range.
Result<BirthReading> ChartForBirth(const DateTime& moment, calendar::ZiHourRule rule);

// The facts of a full name that a row of found names shows. Texts are GBK (pinyin ASCII).
struct NameFacts {
  std::string grids;     // FiveGridsText
  std::string elements;  // NameElementsText
  std::string strokes;   // NameKangxiStrokesText
  std::string pinyin;    // FullNamePinyin
  HomophoneWarning homophone = HomophoneWarning::kNone;
};
NameFacts FactsOf(const std::string& fullName);

}  // namespace nw::best
