// Conversion at the edges runs on every list row shown; keep an eye on its cost.
#include <benchmark/benchmark.h>

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

using namespace nw::literals;

static void BM_Utf8ToGbk(benchmark::State& state) {
  const std::string name = "欧阳建国【 95分】";
  for (auto _ : state) benchmark::DoNotOptimize(nw::Utf8ToGbk(name));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Utf8ToGbk);

static void BM_SplitText(benchmark::State& state) {
  std::string reply;
  for (int i = 0; i < 1000; ++i) reply += "々☆李白"_gbk;
  const std::string sep = "々☆"_gbk;
  for (auto _ : state) benchmark::DoNotOptimize(nw::SplitText(reply, sep));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SplitText);
