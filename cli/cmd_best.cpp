// namecli best <surname> [--sex m|f] [--top N] [--min-score S] [--want 火,木] [--avoid 字…]
//   [--include 字 [--include-at 1|2]] [--length 1|2] [--pattern PZ*] [--max-strokes N]
//   [--any-sound] [--common] [--doubled] [--variety N] [--pool 字…] [--threads N] [--json]
// The top given names over the naming-character table (characters leaning the sex's way), best
// first, as lines or as the JSON of /api/best (service/api/name_api.h).
#include <algorithm>
#include <array>
#include <iostream>
#include <sstream>

#include "calendar/calendar_service.h"
#include "cli/api_facts.h"
#include "cli/command.h"
#include "service/api/name_api.h"
#include "platform/files/program_folder.h"
#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/score.h"
#include "engine/readings.h"
#include "generation/best/best_names.h"
#include "generation/best/chart.h"
#include "generation/best/favourable.h"
#include "generation/pools.h"
#include "platform/db/record_set.h"
#include "text/datetime.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::cli {
namespace {

struct BestDatabase {
  BestDatabase() {
    if (!connection.Open(ShippedDatabaseFile(), ""))
      std::cerr << "namecli best: cannot open the database; three talents left out\n";
  }
  db::Connection connection;
  DatabaseThreeTalents talents{connection};
};

bool ToInt(const std::string& s, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// The query's words as the API's named values; --json taken out into `json`.
Result<api::Params> ParamsOf(const std::string& queryGbk, std::string_view positional,
                             std::vector<std::string_view> flags, bool& json) {
  flags.push_back("json");
  auto params = api::ParamsFromWords(GbkToUtf8(queryGbk), positional, flags);
  if (!params) return BadQuery(Utf8ToGbk(params.error()));
  json = std::erase_if(*params, [](const auto& p) { return p.first == "json"; }) > 0;
  return *params;
}

// An answer of the API as namecli's: its JSON, or its message as the error.
Result<std::string> Printed(const api::Answer& a) {
  if (!a.ok()) return BadQuery(Utf8ToGbk(a.message));
  return Utf8ToGbk(a.json);
}

Result<std::string> Best(const std::string& query) {
  bool json = false;
  auto params = ParamsOf(query, "surname", {"sound", "any_sound", "common", "doubled"}, json);
  if (!params) return params.failure();
  // namecli's flags as the API's switches.
  for (auto& [key, value] : *params) {
    if (key == "any_sound") key = "sound", value = "0";
    if (key == "common") key = "avoid_common", value = "0";
  }
  // namecli takes as many names as asked for; `threads` is namecli's own.
  int threads = 1;
  for (auto it = params->begin(); it != params->end();)
    if (it->first == "threads") {
      if (!ToInt(it->second, threads) || threads < 1 || threads > 64) return BadQuery("bad --threads");
      it = params->erase(it);
    } else {
      ++it;
    }
  constexpr std::size_t kMaxTop = 10000;
  if (json) return Printed(api::Best(*params, ApiFacts(), kMaxTop));
  auto q = api::BestQueryOf(*params, kMaxTop);
  if (!q) return BadQuery(Utf8ToGbk(q.error()));
  q->threads = threads;
  static const BestDatabase database;
  auto found = best::FindBest(*q, database.talents);
  if (!found) return found.failure();
  std::string out;
  for (std::size_t i = 0; i < found->size(); ++i) {
    const best::Found& f = (*found)[i];
    const std::string full = q->surname + f.given;
    out += (i ? "\n" : "") + std::to_string(i + 1) + "\t" + full + "\t" + std::to_string(f.score) + "\t" +
           NameElementsText(full) + "\t" + FullNamePinyin(full) + "\t" + f.meaning;
  }
  return out;
}

const bool registered = Register(
    {"best",
     "best <surname> [--sex m|f] [--top N] [--min-score S (80)] [--want 火,木] [--avoid 字…] [--include 字] "
     "[--include-at 1|2] [--length 1|2] [--pattern PZ*] [--max-strokes N] [--any-sound] [--common] "
     "[--doubled] [--variety N (2)] [--pool 字…] [--json]",
     8192, Best});

}  // namespace
}  // namespace nw::cli

namespace nw::cli {
namespace {

// namecli report <full name> [--birth "YYYY-MM-DD HH:MM"] [--zi early|late] [--json]: the facts of
// the score report (score, grids, elements, strokes, pinyin) and, with a birth, the chart and
// its 喜用神 with each step of the reasoning.
Result<std::string> Report(const std::string& query) {
  bool json = false;
  auto params = ParamsOf(query, "name", {}, json);
  if (!params) return params.failure();
  const api::Answer a = api::Report(*params, ApiFacts());
  if (!a.ok() || json) return Printed(a);
  // The lines: the report's plain facts, one "key<TAB>value" each, read off the same answer.
  std::string name, birth;
  calendar::ZiHourRule rule = calendar::ZiHourRule::kDayMovesAt23;
  for (const auto& [k, v] : *params) {
    if (k == "name") name = v;
    if (k == "birth") birth = v;
    if (k == "zi" && v == "late") rule = calendar::ZiHourRule::kDayMovesAtMidnight;
  }
  const std::string gbk = Utf8ToGbk(name);
  static const BestDatabase database;
  std::string out = "name\t" + gbk + "\nscore\t" + std::to_string(ScoreName(gbk, database.talents)) + "\ngrids\t" +
                    FiveGridsText(ComputeFiveGrids(gbk)) + "\nelements\t" + NameElementsText(gbk) +
                    "\nstrokes\t" + NameKangxiStrokesText(gbk) + "\npinyin\t" + FullNamePinyin(gbk);
  if (!birth.empty())
    if (const auto chart = best::ChartForBirth(ParseDateTimeText(birth), rule)) {
      out += "\npillars\t" + chart->pillarNames + "\nfavourable\t";
      for (Element e : chart->reading.favourable) out += ElementText(e) + " ";
      for (const auto& step : chart->reading.steps) out += "\nstep\t" + step;
    }
  return out;
}

const bool registeredReport = Register(
    {"report", "report <full name> [--birth \"YYYY-MM-DD HH:MM\"] [--zi early|late] [--json]", 512, Report});

}  // namespace
}  // namespace nw::cli
