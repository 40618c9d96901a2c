// The best-names search over the whole two-character space of one sex's pool (about a million
// names), the top 100 with the filters on, on one and on four threads. The peak resident
// memory of the process is reported as the counter `max_rss_mb`.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

#include "generation/best/best_names.h"
#include "generation/pools.h"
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

// Every filter that still lets the whole pool through to the pair loop: minimum score,
// favourable elements, characters to avoid, the sound rules, a 平仄 pattern, a stroke limit and
// the homophone check.
// A 字辈 or an element per position would cut the space down before the loop.
nw::best::Query AllFilters(int threads) {
  nw::best::Query q;
  q.surname = "王"_gbk;
  q.pool = nw::PoolOf(nw::Sex::kBoy);  // the larger pool
  q.top = 100;
  q.minScore = 80;
  q.favourable = {nw::Element::kFire, nw::Element::kWood};
  q.ranking = nw::best::Ranking::kFavourable;
  q.avoid = "明华国建军强伟芳丽敏"_gbk;
  q.noRepeatInitial = q.noRepeatFinal = q.noThreeSameTone = true;
  q.tonePattern = "P**";
  q.maxStrokes = 20;
  q.noHomophone = true;
  q.threads = threads;
  return q;
}

void BM_BestTop100(benchmark::State& state) {
  static Database database;
  const nw::best::Query q = AllFilters(static_cast<int>(state.range(0)));
  std::size_t pool = q.pool.size() / 2;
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
BENCHMARK(BM_BestTop100)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
