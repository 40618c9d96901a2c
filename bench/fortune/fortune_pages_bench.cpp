// Each fortune tool asked once over loopback, as the program asks it: run a query-service first
// (scripts/run.sh does) or point the NW_*_SERVICE variables at one.
//   build/bench/bench_fortune_pages --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <functional>

#include "net/fortune.h"
#include "text/gbk.h"

namespace {

using namespace nw::net::fortune;

void AskTool(benchmark::State& state, std::function<Request()> make, std::function<bool(const std::string&)> shown) {
  const Request request = make();
  for (auto _ : state) {
    std::string page = Ask(request);
    if (!shown(page)) {
      state.SkipWithError("no result: is query-service running?");
      return;
    }
    benchmark::DoNotOptimize(page);
  }
}

std::string G(const char* utf8) { return nw::Utf8ToGbk(utf8); }

void Register() {
  auto add = [](const char* name, std::function<Request()> make, std::function<bool(const std::string&)> shown) {
    benchmark::RegisterBenchmark(name, AskTool, make, shown)->UseRealTime()->Unit(benchmark::kMillisecond);
  };
  add("name_test", [] { return NameTestRequest(G("王"), G("浩")); },
      [](const std::string& p) { return !NameTestResult(p, "0").empty(); });
  add("boy_or_girl", [] { return BoyOrGirlRequest("", "22", "1"); },
      [](const std::string& p) { return !BoyOrGirlResult(p).empty(); });
  add("blood_type", [] { return BloodTypeRequest("AB", "O"); },
      [](const std::string& p) { return BloodTypeResult(p) != BloodTypeResult(""); });
  add("fingerprint", [] { return FingerprintRequest("oxxox"); },
      [](const std::string& p) { return !FingerprintResult("oxxox", p).reading.empty(); });
  add("constellation", [] { return ConstellationRequest(G("白羊座"), G("天秤座")); },
      [](const std::string& p) { return !ConstellationResult(p).reading.empty(); });
  add("number_luck", [] { return NumberLuckRequest("13800138000", NumberKind::Mobile); },
      [](const std::string& p) { return NumberLuckResult(p).character != NumberLuckResult("").character; });
  add("zodiac_pairing", [] { return ZodiacPairingRequest(G("鼠"), G("牛")); },
      [](const std::string& p) { return ZodiacPairingResult(p) != "\r\n"; });
  add("acrostic_7_chars", [] { return AcrosticRequest(G("春夏秋冬风花月"), G("七言律诗"), G("藏中")); },
      [](const std::string& p) { return !AcrosticResult(p).empty(); });
}

const int kRegistered = (Register(), 0);

}  // namespace
