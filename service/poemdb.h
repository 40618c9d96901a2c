#pragma once
// The query service's database: poets (zuo), poems (poem) and the sys values, built from a
// tab-separated poem list (UTF-8): dynasty number 1..14, poet, title, content with its lines
// joined by "<br>", and optionally a tag: "famous" or "classic" (a prose classic, kept in the
// classic table). The source-line index (service/sources.h) is built alongside. Lines starting with '#' and blank lines are skipped.
#include <filesystem>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "text/result.h"

namespace nw::service {

struct BuildStats {
  std::size_t poets = 0, poems = 0, classics = 0, skipped = 0;
};

// Writes a fresh database to `out` (replacing it only once complete). Poet ids are given in the
// order poets first appear, one per poet and dynasty; poems keep the order of the list.
// A failure carries why (a log line, UTF-8).
Result<void> BuildPoemDatabase(std::istream& poems, const std::filesystem::path& out,
                               const std::vector<std::pair<std::string, std::string>>& sysValues,
                               BuildStats& stats);

// The sys values the update check reads: gonggao3 (newest version) and gonggao4 (update address),
// from the configuration.
std::vector<std::pair<std::string, std::string>> ConfiguredSysValues();

}  // namespace nw::service
