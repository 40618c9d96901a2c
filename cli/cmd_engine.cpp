// namecli char / grids: what the engine knows of single characters and of a full name.
#include <string>

#include "cli/command.h"
#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/naming_chars.h"
#include "engine/readings.h"
#include "text/gbk.h"
#include "text/text.h"

namespace nw::cli {
namespace {

// One line per character: 浩 kangxi=11 simplified=10 element=水 pinyin=hao naming=hao2 surname=hao2
// (乐: naming=le4/yue4, both in use) and, from the naming table, fitness=常用 lean=男2 meaning=…
// [unsuitable=…] english=… (the English gloss last: it has spaces). A character the tables cannot
// count says so instead.
Result<std::string> CharLines(const std::string& query) {
  std::string out;
  for (std::size_t i = 0; i < query.size(); i += CharLengthAt(query, i)) {
    std::string ch = query.substr(i, CharLengthAt(query, i));
    if (!out.empty()) out += '\n';
    if (!IsNameCharacter(ch)) {
      out += ch + " not counted: a character the tables cannot count";
      continue;
    }
    out += ch + " kangxi=" + std::to_string(KangxiStrokes(ch)) +
           " simplified=" + std::to_string(SimplifiedStrokes(ch)) + " element=" + CharElement(ch) +
           " pinyin=" + PinyinText(ch, false) + " naming=" + NamingReadings(ch) + " surname=" + SurnameReading(ch);
    if (const NamingChar* c = NamingChars().Find(ch)) {
      out += " fitness=" + FitnessText(c->fitness) + " lean=" + LeanText(c->lean) + " meaning=" + c->meaning;
      if (!c->reason.empty()) out += " unsuitable=" + c->reason;
      if (!c->gloss.empty()) out += " english=" + c->gloss;
    }
  }
  return out;
}

Result<std::string> GridsLine(const std::string& query) {
  if (const std::string uncounted = UncountedCharacters(query); !uncounted.empty())
    return BadQuery("the tables cannot count " + uncounted);
  return FiveGridsText(ComputeFiveGrids(query));
}

const bool registered =
    Register({"char", "char <characters>   strokes, element, pinyin, fitness for a name, lean and meaning of each character", 64, CharLines}) &&
    Register(
        {"grids", "grids <full name>    the five grids: heaven,person,earth,outer,total", 16, GridsLine});

}  // namespace
}  // namespace nw::cli
