#pragma once
// The committed poem seed built into a temporary database, shared by the service tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "net/remote.h"
#include "service/poemdb.h"
#include "tests/support/test_support.h"
#include "text/config.h"

namespace nw::service::test {

inline std::filesystem::path SeedPath() { return nw::test::SourceDir() / "service" / "seed" / "poems.tsv"; }

inline std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds the seed into `out` with the given sys values; fails the test when it cannot.
inline void BuildSeed(const std::filesystem::path& out,
                      const std::vector<std::pair<std::string, std::string>>& sys) {
  std::ifstream in(SeedPath(), std::ios::binary);
  ASSERT_TRUE(in) << SeedPath();
  BuildStats stats;
  const auto built = BuildPoemDatabase(in, out, sys, stats);
  ASSERT_TRUE(built) << built.error();
}

// A form body as the program sends it.
inline std::string Body(std::string_view action, std::string_view query = {}, std::string_view key = {}) {
  std::string k = key.empty() ? config::Value("NW_QUERY_KEY") : std::string(key);
  std::string body = "AC=" + net::ScrambleText(action, k);
  if (!query.empty()) body += "&SQL=" + net::ScrambleText(query, k);
  return body;
}

}  // namespace nw::service::test
