#pragma once
// The client of query-service's source lines (POST /shici/source): the classical lines that hold a
// given name's characters. Blocking; run it off the window thread (the GUI's SourceLineFetcher).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nw::net {

inline constexpr std::string_view kSourceLinesPath = "/shici/source";

struct SourceLine {
  std::string line, title, poet, dynasty;  // GBK
  std::string ch;  // GBK; set on a 字出 line (only this character of the name stands there)
};

// The source-lines address on the same host as the service folder `serviceBase`
// ("http://host:port/shujuku/" -> "http://host:port/shici/source").
std::string SourceLinesAddress(std::string_view serviceBase);

// The service's JSON answer read back ({"name":..,"lines":[{"line":..,"title":..,...,"match":"word"
// or "char","char":..}]}), texts converted to GBK; nullopt for anything else.
std::optional<std::vector<SourceLine>> ParseSourceLines(std::string_view json);

// Asks `address` for the lines of `givenNameGbk` (one or two characters). An empty list: the
// library has no line; nullopt: the service could not be reached, refused, or did not answer
// within `limit`.
std::optional<std::vector<SourceLine>> FetchSourceLines(std::string_view address,
                                                        std::string_view givenNameGbk,
                                                        std::chrono::milliseconds limit);

}  // namespace nw::net
