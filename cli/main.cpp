// namecli: the engine and the calendar from the command line, UTF-8 in and out.
//   namecli <command> <query>   one answer (words after the command are joined by spaces);
//                               bad input: error on stderr, exit 1
//   namecli <command> -         one query per line from stdin, one answer line each;
//                               bad input gives an empty line, exit 0
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "nw_version.h"
#include "text/gbk.h"

namespace nw::cli {
namespace {

std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> r;
  return r;
}

// Validates and converts one UTF-8 query, then answers it.
Result<std::string> Answer(const Command& c, std::string_view utf8) {
  if (utf8.empty()) return BadQuery("empty query");
  if (!Utf8FitsGbk(utf8)) return BadQuery("query is not UTF-8 text that GBK can hold");
  std::string query = Utf8ToGbk(utf8);
  if (query.size() > c.maxBytes) return BadQuery("query too long");
  return c.handler(query);
}

int Usage() {
  std::cerr << "usage: namecli <command> <query>|-\ncommands:\n";
  for (const auto& [name, c] : Registry()) std::cerr << "  " << c.usage << "\n";
  return 2;
}

}  // namespace

Options& MutableOptions() {
  static Options o;
  return o;
}

const Options& CurrentOptions() { return MutableOptions(); }

bool Register(const Command& command) {
  Registry()[command.name] = command;
  return true;
}

}  // namespace nw::cli

int main(int argc, char** argv) {
  using namespace nw::cli;
  std::ios::sync_with_stdio(false);
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "namecli " << NW_VERSION << "\n";
    return 0;
  }
  if (argc < 2) return Usage();
  auto it = Registry().find(argv[1]);
  if (it == Registry().end()) return Usage();
  const Command& c = it->second;
  // --json is an option, not part of the query, for the commands that take it so.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (c.jsonOption && i >= 2 && std::string_view(argv[i]) == "--json")
      MutableOptions().json = true;
    else
      args.push_back(argv[i]);
  }
  argc = static_cast<int>(args.size());
  argv = args.data();
  if (argc < 3) return Usage();
  // A query of several words may come unquoted: `namecli term 2013 1`.
  std::string arg = argv[2];
  for (int i = 3; i < argc; ++i) arg += std::string(" ") + argv[i];
  if (arg != "-") {
    auto r = Answer(c, arg);
    if (!r) {
      std::cerr << "namecli " << c.name << ": " << nw::GbkToUtf8(r.error()) << "\n";
      return 1;
    }
    std::cout << nw::GbkToUtf8(*r) << "\n";
    return 0;
  }
  MutableOptions().batch = true;
  std::string line, out;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto r = Answer(c, line);
    // One answer line per query line: a query whose answer takes several lines (`char` with
    // more than one character) is a bad query here.
    if (r && r->find('\n') == std::string::npos) out += nw::GbkToUtf8(*r);
    out += '\n';
    if (out.size() > (1 << 16)) {
      std::cout << out;
      out.clear();
    }
  }
  std::cout << out << std::flush;
  return 0;
}
