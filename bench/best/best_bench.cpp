// The best-names search over the whole naming-character table (every character not 不宜, about
// ten million two-character names), the top 100 with every filter on, on one thread. The peak
// resident memory of the process is reported as the counter `max_rss_mb`.
//
// Before the search scored each stroke pair once, it scored every name (about 280 ns a name):
// 3,707 ms over a pool of 3,639 characters (13.2 M names) with the same filters.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

#include "engine/naming_chars.h"
#include "generation/best/best_names.h"
#include "platform/db/record_set.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

using namespace nw::literals;

namespace {

struct Database {
  Database() {
    if (!connection.Open(NW_BENCH_DATABASE, "")) std::fprintf(stderr, "cannot open %s\n", NW_BENCH_DATABASE);
  }
  nw::db::Connection connection;
  nw::DatabaseThreeTalents talents{connection};
};

// Every filter that still lets the whole table through to the ranking: minimum score, sex,
// favourable elements, characters to avoid, the sound rules, a 平仄 pattern, a stroke limit,
// the homophone check, common names, doubled characters and variety.
// A 字辈 or an element per position would cut the space down first.
nw::best::Query AllFilters(nw::best::Ranking ranking) {
  nw::best::Query q;
  q.surname = "王"_gbk;
  q.sex = nw::best::NameSex::kBoy;
  q.top = 100;
  q.minScore = 80;
  q.favourable = {"火"_gbk, "木"_gbk};
  q.ranking = ranking;
  q.avoid = "明华国建军强伟芳丽敏"_gbk;
  q.tonePattern = "P**";
  q.maxStrokes = 20;
  return q;
}

void BM_BestTop100(benchmark::State& state) {
  static Database database;
  const nw::best::Query q =
      AllFilters(state.range(0) ? nw::best::Ranking::kFavourable : nw::best::Ranking::kBlend);
  std::size_t pool = 0;
  for (const nw::NamingChar& c : nw::NamingChars().Rows()) pool += c.fitness != nw::NameFitness::kUnsuitable;
  for (auto _ : state) {
    auto found = nw::best::FindBest(q, database.talents);
    if (!found || found->size() != 100) state.SkipWithError("fewer than 100 names");
    benchmark::DoNotOptimize(found);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pool"] = static_cast<double>(pool);
  state.counters["names"] = static_cast<double>(pool * pool);
  state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// 0: ranked by the blend; 1: by favourable elements first.
BENCHMARK(BM_BestTop100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
