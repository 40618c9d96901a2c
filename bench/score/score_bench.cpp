// ScoreName throughput on one and two threads, and the whole `namecli score -` process on
// 100,000 names.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/score.h"
#include "platform/db/record_set.h"
#include "text/gbk.h"

namespace {

// Full names of one common surname and one or two characters of GB2312 level 1, fixed seed.
std::vector<std::string> MakeNames(std::size_t n) {
  const char* surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "欧阳", "司马"};
  std::mt19937 gen(20240601);
  std::uniform_int_distribution<int> lead(0xB0, 0xD7), trail(0xA1, 0xFE), len(1, 2);
  auto hanzi = [&] {
    int l = lead(gen), t = trail(gen);
    if (l == 0xD7 && t > 0xF9) t = 0xF9;  // end of level 1
    return std::string{static_cast<char>(l), static_cast<char>(t)};
  };
  std::vector<std::string> names;
  names.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::string s = nw::Utf8ToGbk(surnames[gen() % std::size(surnames)]);
    int given = s.size() == 4 ? 2 : len(gen);
    for (int k = 0; k < given; ++k) s += hanzi();
    names.push_back(std::move(s));
  }
  return names;
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = MakeNames(100000);
  return names;
}

// The built database, opened once and shared by the benchmark's threads.
struct BenchDatabase {
  BenchDatabase() {
    if (!connection.Open(NW_BENCH_DATABASE, "")) std::fprintf(stderr, "cannot open %s\n", NW_BENCH_DATABASE);
  }
  nw::db::Connection connection;
  nw::DatabaseThreeTalents talents{connection};
};

void BM_ScoreName(benchmark::State& state) {
  static const BenchDatabase database;
  const auto& names = Names();
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 7919;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nw::ScoreName(names[i % names.size()], database.talents));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreName)->Threads(1)->Threads(2)->UseRealTime();

// The whole process: start, open the database, read 100,000 lines, print 100,000 scores.
void BM_NamecliScore100k(benchmark::State& state) {
  auto input = std::filesystem::temp_directory_path() / "nw_bench_score_names.txt";
  {
    std::ofstream out(input, std::ios::binary);
    for (const auto& n : Names()) out << nw::GbkToUtf8(n) << '\n';
  }
  std::string cmd =
      std::string("\"") + NW_BENCH_NAMECLI + "\" score - < \"" + input.string() + "\" > /dev/null";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("namecli failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Names().size()));
  std::filesystem::remove(input);
}
BENCHMARK(BM_NamecliScore100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
