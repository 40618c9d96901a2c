#pragma once
// Subcommands of namecli. A handler takes one query as GBK text and returns the answer as GBK
// text (possibly several lines), or an error with a one-line reason (GBK).
#include <optional>
#include <string>
#include <string_view>

#include "text/result.h"

namespace nw::cli {

using Handler = Result<std::string> (*)(const std::string& query);

// A query the command cannot answer; `reason` GBK (plain ASCII for most).
inline Error BadQuery(std::string reason) { return Error{std::move(reason), ErrorKind::kInvalidInput}; }

struct Command {
  const char* name;
  const char* usage;     // shown by `namecli help`
  std::size_t maxBytes;  // longest query accepted, in GBK bytes
  Handler handler;
  // --json is taken off the command line into Options::json (commands that read their own
  // options, such as `best`, keep it in their query).
  bool jsonOption = false;
};

// How the answers are wanted: --json anywhere on the command line (commands with jsonOption),
// `-` for one line per query.
struct Options {
  bool json = false;
  bool batch = false;
};
const Options& CurrentOptions();

// Called from a static object in each cmd_*.cpp.
bool Register(const Command& command);

}  // namespace nw::cli
