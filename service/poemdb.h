#pragma once
// The query service's database: poets (zuo), poems (poem) and the sys values, built from a
// tab-separated poem list (UTF-8): dynasty number 1..14, poet, title, content with its lines
// joined by "<br>", and optionally a tag saying where its lines rank among source lines:
//   canon    诗经, 楚辞 (first)            classic  a canonical prose text: 论语, 孟子, 大学, 中庸
//   famous   a poem of a well-known selection (唐诗三百首, 宋词三百首, 千家诗), next
//   primer   prose of a well-known collection (蒙学 texts, 古文观止), then
//   poet     a poem of a famous poet, then the rest (no tag)
// "famous" and "poet" may carry a weight, "famous:5300" (how well known the poem is): within its
// tier a text of more weight ranks first, texts of equal weight in the order of the list.
// Prose (classic, primer) is kept in the classic table: indexed for source lines, not listed as
// poems. The source-line index (service/sources.h) is built alongside. Lines starting with '#' and
// blank lines are skipped.
#include <filesystem>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "service/word_cuts.h"
#include "text/result.h"

namespace nw::service {

struct BuildStats {
  std::size_t poets = 0, poems = 0, classics = 0, skipped = 0;
};

// Writes a fresh database to `out` (replacing it only once complete). Poet ids are given in the
// order poets first appear, one per poet and dynasty; poems keep the order of the list. `words`
// marks the word boundaries of the source lines (nullptr: every two neighbouring characters count).
// A failure carries why (a log line, UTF-8).
Result<void> BuildPoemDatabase(std::istream& poems, const std::filesystem::path& out,
                               const std::vector<std::pair<std::string, std::string>>& sysValues,
                               BuildStats& stats, const WordDictionary* words = nullptr);

// The sys values the update check reads: gonggao3 (newest version) and gonggao4 (update address),
// from the configuration.
std::vector<std::pair<std::string, std::string>> ConfiguredSysValues();

}  // namespace nw::service
