// namecli lunar <date>          lunar year, month, day, leap 1/0 ("2013 1 1 0"); empty out of range
// namecli pillars <date-time>   year, month, day and hour pillars, one space apart; empty when none
// namecli term <year> <n>       moment of term n (1 立春 .. 24 大寒) as YYYY-MM-DD hh:mm:ss
#include <string>

#include "calendar/calendar_service.h"
#include "cli/command.h"
#include "text/datetime.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::cli {
namespace {

Result<DateTime> ParseDate(const std::string& query) {
  const DateTime t = ParseDateTimeText(query);
  if (t == kNoDateTime) return BadQuery("not a date: use YYYY-MM-DD[ hh:mm[:ss]] or the 年月日 form"_gbk);
  return t;
}

Result<std::string> Lunar(const std::string& query) {
  const auto t = ParseDate(query);
  if (!t) return t.failure();
  const auto found = calendar::GetLunarDate(*t);
  if (!found) return std::string();
  const calendar::LunarDate& l = *found;
  return NumberText(l.year) + ' ' + NumberText(l.month) + ' ' + NumberText(l.day) + ' ' +
         (l.leap ? '1' : '0');
}

Result<std::string> Pillars(const std::string& query) {
  const auto t = ParseDate(query);
  if (!t) return t.failure();
  const auto found = calendar::GetFourPillars(*t);
  if (!found || found->year.empty()) return std::string();
  const calendar::FourPillars& p = *found;
  return p.year + ' ' + p.month + ' ' + p.day + ' ' + p.hour;
}

Result<std::string> Term(const std::string& query) {
  auto parts = SplitText(TrimBlanks(query), " ");
  std::erase_if(parts, [](const std::string& s) { return s.empty(); });
  auto isNumber = [](const std::string& s) {
    return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (parts.size() != 2 || !isNumber(parts[0]) || !isNumber(parts[1]))
    return BadQuery("expected: <year> <term number 1..24>");
  return IsoText(calendar::SolarTerm(std::stoi(parts[0]), std::stoi(parts[1])));
}

const bool registered = Register({"lunar", "lunar <YYYY-MM-DD>", 64, Lunar}) &&
                        Register({"pillars", "pillars \"<YYYY-MM-DD hh:mm:ss>\"", 64, Pillars}) &&
                        Register({"term", "term <year> <1..24>", 64, Term});

}  // namespace
}  // namespace nw::cli
