// Cutting pieces out of a large GBK page, as the fortune tools do with every reply.
#include <benchmark/benchmark.h>

#include "net/extract.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

using namespace nw::literals;

namespace {

// About 200 KB: table rows of Chinese text, one per line, with the wanted cells marked.
const std::string& Page() {
  static const std::string page = [] {
    std::string p = "<html><body><table>\n"_gbk;
    for (int i = 0; i < 2000; ++i)
      p += nw::Utf8ToGbk("<tr><td class=\"n\">第" + std::to_string(i) +
                         "条</td><td>天格地格人格总格外格，数理吉凶三才配置。</td></tr>\n");
    p += "<div id=\"end\">结论：大吉</div></body></html>"_gbk;
    return p;
  }();
  return page;
}

void BM_AllTextsBetween(benchmark::State& state) {
  std::vector<std::string> list;
  for (auto _ : state)
    benchmark::DoNotOptimize(nw::net::AllTextsBetween(Page(), "<td class=\"n\">", "</td>", list));
  if (list.size() != 2000) state.SkipWithError("wrong number of pieces");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Page().size()));
}
BENCHMARK(BM_AllTextsBetween);

void BM_TextBetweenNearTheEnd(benchmark::State& state) {
  const std::string left = "<div id=#引号end#引号>"_gbk;
  std::string piece;
  for (auto _ : state) benchmark::DoNotOptimize(piece = nw::net::TextBetween(Page(), left, "</div>"));
  if (piece != "结论：大吉"_gbk) state.SkipWithError("piece not found");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Page().size()));
}
BENCHMARK(BM_TextBetweenNearTheEnd);

}  // namespace
