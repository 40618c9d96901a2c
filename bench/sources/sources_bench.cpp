// Source lines and homophones, timed over many names (a plain program: it reports percentiles).
//   bench-sources <poem database> [pairs=1000] [names=1000000]
// Pairs and names are drawn from the GB2312 level-1 characters with a fixed seed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/homophone.h"
#include "service/sources.h"
#include "text/gbk.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> Level1() {
  std::vector<std::string> out;
  for (int hi = 0xB0; hi <= 0xD7; ++hi)
    for (int lo = 0xA1; lo <= 0xFE; ++lo) {
      if (hi == 0xD7 && lo > 0xF9) break;
      std::string gbk{static_cast<char>(hi), static_cast<char>(lo)};
      out.push_back(nw::GbkToUtf8(gbk));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench-sources <poem database> [pairs] [names]\n");
    return 2;
  }
  std::filesystem::path db = argv[1];
  int pairs = argc > 2 ? std::stoi(argv[2]) : 1000;
  int names = argc > 3 ? std::stoi(argv[3]) : 1'000'000;
  auto chars = Level1();
  std::mt19937 rng(20240506);
  std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);

  auto opened = nw::service::SourceIndex::Open(db);
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.error().c_str());
    return 1;
  }
  nw::service::SourceIndex& index = **opened;
  std::vector<double> ms;
  std::size_t found = 0, withLines = 0;
  for (int i = 0; i < pairs; ++i) {
    std::string name = chars[pick(rng)] + chars[pick(rng)];
    auto t0 = Clock::now();
    auto lines = index.Find(name, nw::service::kMaxSourceLines);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (lines) {
      found += lines->size();
      withLines += !lines->empty();
    }
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * ms.size()))]; };
  std::printf(
      "source query over %d random pairs: p50 %.2f ms, p99 %.2f ms, max %.2f ms; %zu pairs with lines\n",
      pairs, at(0.5), at(0.99), ms.back(), withLines);
  std::printf("database %.1f MB\n", std::filesystem::file_size(db) / 1e6);

  const char* surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄",
                            "赵", "吴", "周", "杜", "范", "史", "沈"};
  // The check takes GBK, as the best-names search holds its names.
  std::vector<std::string> full;
  full.reserve(names);
  for (int i = 0; i < names; ++i)
    full.push_back(nw::Utf8ToGbk(surnames[i % 14] + chars[pick(rng)] + chars[pick(rng)]));
  nw::HomophoneWarningOf(full.front());  // builds the tables once, outside the timing
  auto t0 = Clock::now();
  std::size_t warned = 0;
  for (const auto& n : full) {
    auto w = nw::HomophoneWarningOf(n);
    warned += w == nw::HomophoneWarning::kNear || w == nw::HomophoneWarning::kExact;
  }
  double s = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("homophone check over %d names: %.3f s (%zu with a warning)\n", names, s, warned);
  return 0;
}
