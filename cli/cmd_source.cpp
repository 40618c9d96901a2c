// namecli source <given name>: the poem and classic lines behind a given name, read from the
// query service's poem database (NW_POEM_DB, else query-service.db beside the program, else the
// installed one in ../share/nameworkbench).
#include "cli/api_facts.h"
#include "cli/command.h"
#include "service/sources.h"
#include "text/gbk.h"

namespace nw::cli {
namespace {

Result<std::string> Source(const std::string& gbk) {
  static const auto index = service::SourceIndex::Open(PoemDbPath());
  if (!index)
    return Error{Utf8ToGbk(index.error() + " (build it with service/build_poem_db.sh)"),
                 ErrorKind::kUnavailable};
  std::string name = GbkToUtf8(gbk);
  auto lines = (*index)->Find(name, service::kMaxSourceLines);
  if (!lines) return Error{Utf8ToGbk(lines.error()), lines.kind()};
  if (CurrentOptions().json) return Utf8ToGbk(service::SourceLinesJson(name, *lines));
  // One line per source line; in a batch, one line per name with the lines joined by " / ".
  // Without a 出处 the answer says so, and lists each character's own line as 字出.
  const char* sep = CurrentOptions().batch ? " / " : "\n";
  std::string out;
  if (lines->empty()) out = "诗文库中没有含“" + name + "”的诗句";
  if (!lines->empty() && lines->front().match == service::SourceMatch::Char)
    out = "诗文库中没有“" + name + "”成词的诗句";
  for (const auto& l : *lines) {
    if (!out.empty()) out += sep;
    if (l.match == service::SourceMatch::Char) out += "字出 " + l.ch + "：";
    out += l.line + "（" + l.title + "·" + l.poet + "·" + l.dynasty + "）";
  }
  return Utf8ToGbk(out);
}

const bool registered = Register(
    {"source", "source <given name> [--json]   poem and classic lines holding the name", 16, Source, true});

}  // namespace
}  // namespace nw::cli
