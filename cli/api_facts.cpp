#include "cli/api_facts.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/files/program_folder.h"
#include "platform/db/record_set.h"
#include "text/text.h"

namespace nw::cli {
namespace {

struct Opened {
  Opened() {
    if (!connection.Open(ShippedDatabaseFile(), "")) {
      std::cerr << "namecli: cannot open the database; three talents and number texts left out\n";
    } else {
      std::vector<std::vector<std::string>> rows;
      if (connection.Query("select num, phrase, luck, foundation, meaning from N81", rows))
        for (auto& r : rows) {
          const long long n = r.size() >= 5 ? TruncateToInteger(LeadingNumber(r[0])) : 0;
          if (n >= 1 && n <= 81) n81[static_cast<std::size_t>(n)] = N81Row{r[1], r[2], r[3], r[4]};
        }
      facts.talents = &talents;
      facts.n81 = [this](int n) { return n >= 1 && n <= 81 ? n81[static_cast<std::size_t>(n)] : std::nullopt; };
    }
    if (auto opened = service::SourceIndex::Open(PoemDbPath())) {
      index = std::move(*opened);
      facts.sources = [this](std::string_view given, std::size_t limit) { return index->Find(given, limit); };
    }
  }
  db::Connection connection;
  DatabaseThreeTalents talents{connection};
  std::array<std::optional<N81Row>, 82> n81;
  std::unique_ptr<service::SourceIndex> index;
  api::Facts facts;
};

}  // namespace

const api::Facts& ApiFacts() {
  static const Opened opened;
  return opened.facts;
}

std::filesystem::path PoemDbPath() {
  if (const char* env = std::getenv("NW_POEM_DB"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::filesystem::path("query-service.db") : service::DefaultPoemDatabase(exe.parent_path());
}

}  // namespace nw::cli
