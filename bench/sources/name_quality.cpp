// How far the name checks can be trusted (a plain program: it prints counts, not timings).
//   bench-name-quality [poem database]
// Homophones: how many of the unfortunate names warn, and how many ordinary names do: the common
// surnames with today's common given names, and again with every given name of
// data/common_given_names.txt (the older generations' names among them). Sources (with a database): for each of today's 50 most common
// given names, the first line offered as 出处 and the first 字出 lines, for reading by eye.
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "bench/sources/name_lists.h"
#include "engine/homophone.h"
#include "service/sources.h"
#include "text/gbk.h"

namespace {

const char* Kind(nw::HomophoneWarning w) {
  return w == nw::HomophoneWarning::kExact ? "谐音" : w == nw::HomophoneWarning::kNear ? "近音" : "-";
}

std::string FirstWord(const std::string& gbk) {
  auto m = nw::CheckHomophones(gbk);
  return m && !m->empty() ? nw::GbkToUtf8(std::string(m->front().word)) : "";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nw::bench;
  int allWarned = 0, all = 0;
  auto unfortunate = [&](const char* which, const auto& names) {
    int warned = 0;
    std::printf("%s not warned:", which);
    for (const char* n : names) {
      auto w = nw::HomophoneWarningOf(nw::Utf8ToGbk(n));
      if (w == nw::HomophoneWarning::kExact || w == nw::HomophoneWarning::kNear)
        ++warned;
      else
        std::printf(" %s", n);
    }
    std::printf("\n%s warned: %d of %zu\n", which, warned, names.size());
    allWarned += warned;
    all += static_cast<int>(names.size());
  };
  unfortunate("unfortunate names", kUnfortunateNames);
  unfortunate("unfortunate names (second list)", kUnfortunateNamesLater);
  unfortunate("unfortunate names (third list)", kUnfortunateNamesThird);
  unfortunate("unfortunate names (fourth list)", kUnfortunateNamesFourth);
  unfortunate("unfortunate names (fifth list)", kUnfortunateNamesFifth);
  unfortunate("unfortunate names (sixth list)", kUnfortunateNamesSixth);
  unfortunate("unfortunate names (seventh list)", kUnfortunateNamesSeventh);
  unfortunate("unfortunate names (eighth list)", kUnfortunateNamesEighth);
  unfortunate("unfortunate names (ninth list)", kUnfortunateNamesNinth);
  std::printf("unfortunate names warned, all lists: %d of %d\n", allWarned, all);

  int ordinary = 0, ordinaryWarned = 0;
  std::printf("ordinary names warned:");
  auto check = [&](const std::string& name) {
    ++ordinary;
    const std::string gbk = nw::Utf8ToGbk(name);
    auto w = nw::HomophoneWarningOf(gbk);
    if (w == nw::HomophoneWarning::kExact || w == nw::HomophoneWarning::kNear) {
      ++ordinaryWarned;
      std::printf(" %s(%s %s)", name.c_str(), Kind(w), FirstWord(gbk).c_str());
    }
  };
  for (const char* s : kCommonSurnames) {
    for (const char* g : kCommonGivenNames) check(std::string(s) + g);
    for (const char* g : kCommonSingleNames) check(std::string(s) + g);
  }
  std::printf("\nordinary names warned: %d of %d\n", ordinaryWarned, ordinary);

  // Every given name of the data file (one name a word; '#' comments and [section] lines left out).
  std::set<std::string> given;
  std::ifstream file(NW_BENCH_GIVEN_NAMES);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#' || line[0] == '[') continue;
    std::istringstream words(line);
    for (std::string w; words >> w;) given.insert(w);
  }
  ordinary = ordinaryWarned = 0;
  std::printf("ordinary names (data/common_given_names.txt, %zu given names) warned:", given.size());
  for (const char* s : kCommonSurnames)
    for (const std::string& g : given) check(s + g);
  std::printf("\nordinary names (data/common_given_names.txt) warned: %d of %d\n", ordinaryWarned, ordinary);

  if (argc < 2) return 0;
  auto opened = nw::service::SourceIndex::Open(argv[1]);
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.error().c_str());
    return 1;
  }
  auto& index = *opened;
  int withSource = 0;
  for (const char* g : kCommonGivenNames) {
    auto lines = index->Find(g, 3);
    if (!lines) {
      std::printf("%s: %s\n", g, lines.error().c_str());
      continue;
    }
    std::printf("%s:", g);
    bool first = true;
    for (const auto& l : *lines) {
      const bool source = l.match == nw::service::SourceMatch::Word;
      if (first && source) ++withSource;
      first = false;
      std::printf(" [%s%s%s] %s 《%s》%s;", source ? "出处" : "字出", source ? "" : " ", source ? "" : l.ch.c_str(),
                  l.line.c_str(), l.title.c_str(), l.poet.c_str());
    }
    std::printf("%s\n", lines->empty() ? " (none)" : "");
  }
  std::printf("common given names with a 出处: %d of %zu\n", withSource, kCommonGivenNames.size());
  return 0;
}
