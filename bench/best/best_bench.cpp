// The best-names search over the naming-character table, the top 100 with every filter on, on one
// thread: over the characters fit for a name (BM_BestTop100), and over every character of the
// table taken as fit (BM_BestWholeTable: 6,815 characters, 46 M two-character names), which
// shows how the search grows. The peak resident memory of the process is the counter
// `max_rss_mb`.
//
// Before the search scored each stroke pair once, it scored every name. That search, with the
// same filters, took about 0.65 s of processor time over the 1,628 characters fit for a name
// (2.65 M names; 1.8 s of real time on a quiet machine) and about 11.6 s over the whole table
// (46.4 M names; 33 s real); this one takes about 9 ms and 29 ms of processor time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <sstream>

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
  q.favourable = {nw::Element::kFire, nw::Element::kWood};
  q.ranking = ranking;
  q.avoid = "明华国建军强伟芳丽敏"_gbk;
  q.tonePattern = "P**";
  q.maxStrokes = 20;
  return q;
}

// Times the top 100 of `q` over a pool of `pool` characters and reports its size and peak memory.
template <typename Talents>
void RunTop100(benchmark::State& state, const nw::best::Query& q, const Talents& talents, std::size_t pool) {
  for (auto _ : state) {
    auto found = nw::best::FindBest(q, talents);
    if (!found || found->size() != 100) state.SkipWithError("fewer than 100 names");
    benchmark::DoNotOptimize(found);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pool"] = static_cast<double>(pool);
  state.counters["names"] = static_cast<double>(pool * pool);
  state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BestTop100(benchmark::State& state) {
  static Database database;
  const nw::best::Query q =
      AllFilters(state.range(0) ? nw::best::Ranking::kFavourable : nw::best::Ranking::kBlend);
  std::size_t pool = 0;
  for (const nw::NamingChar& c : nw::NamingChars().Rows()) pool += c.fitness != nw::NameFitness::kUnsuitable;
  RunTop100(state, q, database.talents, pool);
}
// 0: ranked by the blend; 1: by favourable elements first.
BENCHMARK(BM_BestTop100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shipped table with every character taken as fit for a name (不宜 read as 可).
const nw::NamingCharTable& WholeTable() {
  static const nw::NamingCharTable table = [] {
    std::ifstream in(NW_BENCH_TABLE, std::ios::binary);
    std::string text, line;
    while (std::getline(in, line)) {
      const std::string unsuitable = "\t不宜\t";
      const std::size_t at = line.find(unsuitable);
      if (at != std::string::npos) {
        const std::size_t reasonEnd = line.find('\t', at + unsuitable.size());
        const std::size_t meaningEnd = line.find('\t', reasonEnd + 1);
        const std::size_t end = line.find('\t', meaningEnd + 1);
        line = line.substr(0, at) + "\t可\t" + line.substr(at + unsuitable.size(), meaningEnd + 1 - at - unsuitable.size()) +
               (end == std::string::npos ? std::string() : line.substr(end));
      }
      text += line + "\n";
    }
    return nw::NamingCharTable::Parse(text).value_or({});
  }();
  return table;
}

void BM_BestWholeTable(benchmark::State& state) {
  static Database database;
  nw::best::Query q = AllFilters(nw::best::Ranking::kFavourable);
  q.table = &WholeTable();
  const std::size_t pool = q.table->Rows().size();
  RunTop100(state, q, database.talents, pool);
}
BENCHMARK(BM_BestWholeTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
