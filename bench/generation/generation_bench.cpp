// One generation tick as the timers run it, without windows: draw from the pool, score the full
// name (three talents from the built database), write the row text, check SeenNames, append.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/score.h"
#include "generation/free_generation.h"
#include "platform/db/record_set.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

using namespace nw::literals;

namespace {

// The first page's controls reduced to fields; appended rows are only counted.
class QuietView : public nw::FreeGenerationView {
 public:
  std::string length = "三字"_gbk;
  std::size_t rows = 0;
  nw::MemoryElementSets sets;

  int CurrentTab() const override { return nw::kTabFreeNames; }
  void HideIntroPage() override {}
  std::string SurnameText() const override { return "王"_gbk; }
  void FocusSurname() override {}
  bool BoyChecked() const override { return true; }
  std::string NameLengthText() const override { return length; }
  bool ThresholdChecked() const override { return false; }
  std::string ThresholdText() const override { return "90"; }
  bool RestrictionChecked(int) const override { return false; }
  std::optional<int> RestrictionElement(int) const override { return std::nullopt; }
  bool FixedCharacterChecked() const override { return false; }
  std::string FixedPositionText() const override { return "2"; }
  std::string FixedCharacterText() const override { return {}; }
  bool PoemTextEmpty() const override { return true; }
  std::string GenerateCaption() const override { return caption; }
  void SetGenerateCaption(std::string_view c) override { caption = c; }
  void EnableGenerate() override {}
  void SetTimerPeriod(nw::GenerationTimer, int) override {}
  void ShowResultList() override {}
  void ClearResults() override {}
  void AppendResult(const nw::ResultRow& row) override {
    ++rows;
    // The window shows the row's text.
    const std::string text = nw::ResultRowText(row);
    benchmark::DoNotOptimize(text.data());
  }
  nw::ElementSets& Elements() override { return sets; }
  void ProcessEvents() override {}

  std::string caption = nw::CaptionIdle();
};

// The built database, opened once for every benchmark of the run.
struct BenchDatabase {
  BenchDatabase() {
    if (!connection.Open(NW_BENCH_DATABASE, "")) std::abort();
  }
  nw::db::Connection connection;
  nw::DatabaseThreeTalents talents{connection};
};

void RunTicks(benchmark::State& state, nw::GenerationTimer timer, const char* length) {
  static const BenchDatabase database;
  QuietView view;
  view.length = nw::Utf8ToGbk(length);
  nw::SeenNameSet seen;
  nw::SeededRandom random(7);
  nw::FreeGenerationHooks hooks;
  hooks.score = [](std::string_view name) { return nw::ScoreName(name, database.talents); };
  nw::FreeGeneration generation(view, hooks, seen, random);
  generation.Generate();
  for (auto _ : state) generation.Tick(timer);
  state.SetItemsProcessed(state.iterations());
  state.counters["listed"] = static_cast<double>(view.rows);
}

// A fresh run: the seen set grows as names are listed.
void BM_ThreeCharacterTick(benchmark::State& state) { RunTicks(state, nw::GenerationTimer::kBoys3, "三字"); }
BENCHMARK(BM_ThreeCharacterTick);

void BM_TwoCharacterTick(benchmark::State& state) { RunTicks(state, nw::GenerationTimer::kBoys2, "二字"); }
BENCHMARK(BM_TwoCharacterTick);

}  // namespace
