#pragma once
// Checks of what a parent types into the settings strip, before it is scored or stored. Each
// gives the message to show beside the box (GBK), or an empty text when the entry is usable.
#include <string>
#include <string_view>

#include "text/datetime.h"

namespace nw::app {

// The engine scores surnames of one or two Chinese characters only, each one the tables count.
std::string SurnameProblem(std::string_view surname);
// A name (or part of one) holding characters the tables cannot count or read is refused, naming them.
std::string NameCharactersProblem(std::string_view text);
// The five birth boxes must name a date and time that exist (no 2月30日, no 25时).
std::string BirthProblem(const BirthTexts& birth);
// No score exceeds 100, so a threshold of 100 or more would never let a name through.
std::string ThresholdProblem(std::string_view threshold);

}  // namespace nw::app
