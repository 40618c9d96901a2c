#pragma once
// The JSON answers of namecli (--json) and of the query service's /api/ routes, built in one
// place over the engine, the calendar and the best-names search: named values in (UTF-8, the
// query string or namecli's options), a UTF-8 JSON text out, or an error with its HTTP status
// and a message in Chinese (an error of this layer carries its reason in UTF-8, as the answers do,
// with the kind invalid input). Nothing here keeps state between calls; every call is safe from
// several threads as long as the Facts' lookups are.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/score.h"
#include "generation/best/best_names.h"
#include "engine/score_report.h"
#include "service/sources.h"

namespace nw::api {

// Named values of one query, UTF-8, in their order.
using Params = std::vector<std::pair<std::string, std::string>>;

struct Answer {
  int status = 200;  // 400 bad input, 503 a lookup that is not there
  std::string json;  // the answer; {"error":"…"} unless 200
  std::string message;  // the error's text (UTF-8) unless 200
  bool ok() const { return status == 200; }
};
Answer Failure(int status, std::string_view messageUtf8);

// Where the facts beyond the engine's tables come from; each may be missing, and the answers
// then leave that part out (the score without the three talents' verdict is the same number).
struct Facts {
  const ThreeTalentsLookup* talents = nullptr;
  // The 81-number texts of a number 1..81.
  std::function<std::optional<N81Row>(int number)> n81;
  // Source lines of a given name (UTF-8); an error when the poem library cannot be read. Unset:
  // there is no poem library.
  std::function<Result<std::vector<service::SourceLine>>(std::string_view givenUtf8, std::size_t limit)> sources;
};

// GET /api/score?name=          {"name","score"}
Answer Score(const Params& params, const Facts& facts);
// GET /api/report?name=&birth=YYYY-MM-DDTHH:MM&zi=early|late
// The name's characters (reading, element, strokes), five grids with luck and 81-number texts,
// three talents, score, 谐音, 出处 and, with a birth, the chart and its 喜用神 with the reasoning.
Answer Report(const Params& params, const Facts& facts);
// GET /api/best?surname=&sex=m|f&top=&min_score=&want=&avoid=&include=&include_at=&length=
//   &pattern=&max_strokes=&sound=1|0&no_homophone=1|0&avoid_common=1|0&doubled=1|0&variety=
//   &wanted1=&wanted2=&ranking=blend|favourable&pool=&birth=&zi=
// The top given names, each with score, reading, 寓意 and each character's meaning, 出处 and a
// 谐音 flag.
// `maxTop` caps top (namecli allows more than the service).
Answer Best(const Params& params, const Facts& facts, std::size_t maxTop);
// The search a best query asks for (the part of Best before searching), for namecli's lines; the
// error is what Best answers with status 400.
Result<best::Query> BestQueryOf(const Params& params, std::size_t maxTop);

// GET /api/source?name=   the lines of a given name of one or two characters
Answer Source(const Params& params, const Facts& facts);
// GET /api/homophone?name=   the unpleasant words a full name sounds like
Answer Homophone(const Params& params);
// GET /api/char?c=   what the tables know of one to four characters
Answer Char(const Params& params);

// Words of a namecli command line ("王柏程 --birth 2024-03-10 23:30 --zi late") as Params: the
// first bare word under `positional`, "--min-score 90" as min_score=90, a flag of `flags`
// ("--sound") as sound=1, and --birth's date and time joined. An error for a word it cannot
// place.
Result<Params> ParamsFromWords(std::string_view utf8, std::string_view positional,
                               const std::vector<std::string_view>& flags);

}  // namespace nw::api
