#pragma once
// The poem library as poetry mode reads it: poets of a dynasty, titles of a poet, one poem's
// text. The queries go through a select function (the remote query client's BuildSelect in the
// program), so this module never touches the network itself. Texts are GBK.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/result.h"

namespace nw {

// BuildSelect(table, columns, condition): the reply text, values each preceded by "々☆", or why
// the query failed. Each Fetch below passes a failure on, so a dead service is not taken for an
// empty library.
using RemoteSelect = std::function<Result<std::string>(std::string_view table, std::string_view columns,
                                                       std::string_view condition)>;

// DynastyNumber of the fourteen dynasty buttons, "1" … "14".
inline constexpr int kDynastyCount = 14;

struct PoetRow {
  std::string id;  // z_id; empty when the ids reply had fewer values than the names reply
  std::string name;
};

// One row per value of the names reply; the piece before the first separator is never a row.
Result<std::vector<PoetRow>> FetchPoets(const RemoteSelect& select, std::string_view dynasty);

// The poet's titles in the library's order (the list numbers them from 1).
Result<std::vector<std::string>> FetchTitles(const RemoteSelect& select, std::string_view dynasty,
                                             std::string_view poetId);

// The poem the user chose: exactly this title of this poet and dynasty. `occurrence` counts the
// poems of the same title listed before it for this poet (0 for the first), as a poet may have
// several poems of one title. Empty when the library has no such poem.
Result<std::string> FetchPoemContent(const RemoteSelect& select, std::string_view dynasty,
                                     std::string_view poetId, std::string_view title, int occurrence);

// The condition of the exact-poem query (its title quoted, quotes doubled).
std::string ExactPoemCondition(std::string_view dynasty, std::string_view poetId, std::string_view title);

// The poem box's text for a poem: each "<br>"-separated line followed by CR LF, with the
// advertising fragment some library texts carry removed.
std::string PoemBoxText(std::string_view content);

// The fragment PoemBoxText removes (letter case ignored): a line feed and a link to an outside
// home page around the word 免费.
const std::string& PoemAdvertFragment();

}  // namespace nw
