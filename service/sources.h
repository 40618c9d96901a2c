#pragma once
// Where a given name comes from: the lines of the poem library (and of the prose classics the
// library carries) that hold the name's characters. The index is built with the poem database
// (BuildSourceIndex) and read by the query service and by namecli.
//
// The index: every line of every text (a stretch up to 。！？； or a line break) gets an id, famous
// texts first, and one FTS5 row of its characters one token each (contentless, detail=none: only
// "which lines hold this character"). Order and adjacency are checked on the line itself.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nw::service {

// Text kinds of the source index: poems of the poem table, prose of the classic table.
enum class SourceKind { Poem = 0, Classic = 1 };

// Builds the tables src and src_chars inside an open database that already holds poem and
// classic. `famous` lists the poem ids to put first (in that order), then the classics, then the
// remaining poems in id order.
bool BuildSourceIndex(sqlite3* db, const std::vector<std::int64_t>& famous, std::string& error);

enum class SourceMatch {
  Adjacent = 0,  // the characters side by side in the name's order (青青子衿)
  InOrder = 1,   // both in one phrase, in order
  Couplet = 2,   // the first in one phrase, the second in a later phrase of the same line
};

struct SourceLine {
  std::string line;  // UTF-8, as the text has it
  std::string title, poet, dynasty;
  SourceMatch match = SourceMatch::Adjacent;
};

inline constexpr std::size_t kMaxSourceLines = 20;

// One or two Han characters (UTF-8); anything else is no name (nullopt).
std::optional<std::vector<std::string>> NameCharacters(std::string_view utf8);

class SourceIndex {
 public:
  // Opens the database read-only; nullptr with `error` when it is missing or has no index.
  static std::unique_ptr<SourceIndex> Open(const std::filesystem::path& db, std::string& error);
  ~SourceIndex();
  SourceIndex(const SourceIndex&) = delete;
  SourceIndex& operator=(const SourceIndex&) = delete;

  // The best lines for `name` (one or two Han characters, UTF-8): adjacent first, then in
  // order, then couplets; famous texts first within each. nullopt with `error` for a bad name or
  // a failed read. `limit` is capped at kMaxSourceLines. Not safe for concurrent calls.
  std::optional<std::vector<SourceLine>> Find(std::string_view name, std::size_t limit, std::string& error);

  // Stops a query that runs past this many milliseconds (0: no limit).
  void SetTimeLimit(int ms) { timeLimitMs_ = ms; }

 private:
  struct Impl;
  explicit SourceIndex(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int timeLimitMs_ = 0;
};

// The source lines as JSON: {"name":"..","lines":[{"line":..,"title":..,"poet":..,"dynasty":..,"match":..}]}
std::string SourceLinesJson(std::string_view name, const std::vector<SourceLine>& lines);

// Dynasty name of the service's dynasty numbers 1..14 ("" outside).
std::string_view DynastyName(int number);

// The poem database a program finds with no option: query-service.db beside it (a build), else
// the installed one in ../share/nameworkbench.
std::filesystem::path DefaultPoemDatabase(const std::filesystem::path& programDir);

}  // namespace nw::service
