// Cost of the calendar service once a year's tables are cached (the birth chart and the lunar
// clock call it per moment), and of building a year's tables on first use.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "calendar/calendar_service.h"
#include "platform/calendar/astronomy.h"
#include "text/datetime.h"

namespace {

using namespace nw;

std::vector<DateTime> Moments(int firstYear, int lastYear, std::size_t n) {
  std::mt19937 rng(42);
  const std::int64_t a = ToSerialSeconds({firstYear, 1, 1}),
                     b = ToSerialSeconds({lastYear, 12, 31, 23, 59, 59});
  std::uniform_int_distribution<std::int64_t> pick(a, b);
  std::vector<DateTime> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(FromSerialSeconds(pick(rng)));
  return v;
}

// Fills every cache the moments need, outside the timed loop.
void Warm(const std::vector<DateTime>& moments) {
  for (const auto& t : moments) {
    benchmark::DoNotOptimize(calendar::GetFourPillars(t));
    benchmark::DoNotOptimize(calendar::GetLunarDate(t));
  }
}

// Args: first and last year of the moments; one cached year, or the whole range.
void BM_FourPillars(benchmark::State& state) {
  const auto moments = Moments(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 4096);
  Warm(moments);
  std::size_t i = 0;
  for (auto _ : state) {
    auto p = calendar::GetFourPillars(moments[i++ & 4095]);
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourPillars)->Args({2013, 2013})->Args({1902, 2048});

void BM_LunarDateWholeRange(benchmark::State& state) {
  const auto moments = Moments(1902, 2048, 4096);
  Warm(moments);
  std::size_t i = 0;
  for (auto _ : state) {
    auto l = calendar::GetLunarDate(moments[i++ & 4095]);
    benchmark::DoNotOptimize(l);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LunarDateWholeRange);

// What the first query of a year pays: its 24 terms, and one new moon (about 14 per year).
void BM_TermsOfAYear(benchmark::State& state) {
  int year = 1900;
  for (auto _ : state) {
    for (int term = 0; term < 24; ++term) {
      const double guess = 2451545.0 + 365.2422 * (year - 2000) + 15.2 * term;
      benchmark::DoNotOptimize(astro::SunLongitudeMoment(term * astro::kPi / 12, guess + 80));
    }
    year = year == 2050 ? 1900 : year + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TermsOfAYear);

void BM_NewMoon(benchmark::State& state) {
  int k = -1200;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::NewMoonNear(astro::MeanNewMoon(k)));
    k = k == 600 ? -1200 : k + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewMoon);

}  // namespace
