// Each fortune tool asked once over loopback, as the program asks it: run a query-service first
// (scripts/run.sh does) or point the NW_*_SERVICE variables at one.
//   build/bench/bench_fortune_pages --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <functional>

#include "net/fortune.h"
#include "text/gbk_literal.h"
#include "text/gbk.h"

namespace {

using namespace nw::net::fortune;
using namespace nw::literals;

void AskTool(benchmark::State& state, std::function<Request()> make,
             std::function<bool(const std::string&)> shown) {
  const Request request = make();
  const nw::net::NetSettings net;  // no window: the request simply waits
  for (auto _ : state) {
    const auto page = Ask(net, request);
    if (!page || !shown(*page)) {
      state.SkipWithError("no result: is query-service running?");
      return;
    }
    benchmark::DoNotOptimize(page);
  }
}


void Register() {
  auto add = [](const char* name, std::function<Request()> make,
                std::function<bool(const std::string&)> shown) {
    benchmark::RegisterBenchmark(name, AskTool, make, shown)->UseRealTime()->Unit(benchmark::kMillisecond);
  };
  add(
      "name_test", [] { return NameTestRequest("王"_gbk, "浩"_gbk); },
      [](const std::string& p) { return !NameTestResult(p, "0").empty(); });
  add(
      "boy_or_girl", [] { return BoyOrGirlRequest("", "22", "1"); },
      [](const std::string& p) { return !BoyOrGirlResult(p).empty(); });
  add(
      "blood_type", [] { return BloodTypeRequest("AB", "O"); },
      [](const std::string& p) { return BloodTypeResult(p) != BloodTypeResult(""); });
  add(
      "fingerprint", [] { return FingerprintRequest("oxxox"); },
      [](const std::string& p) { return !FingerprintResult("oxxox", p).reading.empty(); });
  add(
      "constellation", [] { return ConstellationRequest("白羊座"_gbk, "天秤座"_gbk); },
      [](const std::string& p) { return !ConstellationResult(p).reading.empty(); });
  add(
      "number_luck", [] { return NumberLuckRequest("13800138000", NumberKind::Mobile); },
      [](const std::string& p) { return NumberLuckResult(p).character != NumberLuckResult("").character; });
  add(
      "zodiac_pairing", [] { return ZodiacPairingRequest("鼠"_gbk, "牛"_gbk); },
      [](const std::string& p) { return ZodiacPairingResult(p) != "\r\n"; });
  add(
      "acrostic_7_chars", [] { return AcrosticRequest("春夏秋冬风花月"_gbk, "七言律诗"_gbk, "藏中"_gbk); },
      [](const std::string& p) { return !AcrosticResult(p).empty(); });
}

const int kRegistered = (Register(), 0);

}  // namespace
