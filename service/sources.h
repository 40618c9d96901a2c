#pragma once
// Where a given name comes from: the lines of the poem library (and of the prose classics the
// library carries) that hold the name's characters. The index is built with the poem database
// (BuildSourceIndex) and read by the query service and by namecli.
//
// The index: every line of every text (a stretch up to 。！？； or a line break) gets an id, the
// canonical texts first; one FTS5 row (contentless, detail=none) of its characters, one token each;
// and for every two neighbouring characters that form a word in some line (service/word_cuts.h:
// 子衿 in 青青子衿, 浩然 in 浩然之气, but not 子涵 in 仙子涵恩) one row of table src_words listing
// those lines. A given name's 出处 is a line where the name forms a word; a line that only holds
// its characters apart is none.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/word_cuts.h"
#include "text/result.h"

namespace nw::service {

// Text kinds of the source index: poems of the poem table, prose of the classic table.
enum class SourceKind { Poem = 0, Classic = 1 };

struct SourceText {
  SourceKind kind;
  std::int64_t ref;  // poem or classic id
};

// Builds the tables src and src_chars inside an open database that already holds poem and
// classic. `ranked` lists the texts to put first, in that order (the canonical texts, the
// well-known collections, the famous poets); every other poem follows in id order. `words` marks
// the word boundaries (nullptr: every two neighbouring characters count as a word).
// A failure carries why (a log line, UTF-8), as every failure here does.
Result<void> BuildSourceIndex(sqlite3* db, const std::vector<SourceText>& ranked, const WordDictionary* words);

enum class SourceMatch {
  Word = 0,  // 出处: the name stands in the line as a word or phrase (青青子衿, 浩然之气)
  Char = 1,  // 字出: only the one character `ch` stands in the line (no line holds the name)
};

struct SourceLine {
  std::string line;  // UTF-8, as the text has it
  std::string title, poet, dynasty;
  SourceMatch match = SourceMatch::Word;
  std::string ch;  // of a 字出 line: its character
};

inline constexpr std::size_t kMaxSourceLines = 20;

// One or two Han characters (UTF-8); anything else is no name (nullopt).
std::optional<std::vector<std::string>> NameCharacters(std::string_view utf8);

class SourceIndex {
 public:
  // Opens the database read-only; an error when it is missing or has no index.
  static Result<std::unique_ptr<SourceIndex>> Open(const std::filesystem::path& db);
  ~SourceIndex();
  SourceIndex(const SourceIndex&) = delete;
  SourceIndex& operator=(const SourceIndex&) = delete;

  // The lines that are the 出处 of `name` (one or two Han characters, UTF-8), canonical texts
  // first; when there is none, one 字出 line for each of its characters. An error for a bad name
  // (invalid input), a query past the time limit (cancelled) or a failed read. `limit` is capped
  // at kMaxSourceLines. Not safe for concurrent calls.
  Result<std::vector<SourceLine>> Find(std::string_view name, std::size_t limit);

  // Stops a query that runs past this many milliseconds (0: no limit).
  void SetTimeLimit(int ms) { timeLimitMs_ = ms; }

 private:
  struct Impl;
  explicit SourceIndex(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int timeLimitMs_ = 0;
};

// The source lines as JSON: {"name":"..","lines":[{"line":..,"title":..,"poet":..,"dynasty":..,
// "match":"word"|"char"[,"char":".."]}]}
std::string SourceLinesJson(std::string_view name, const std::vector<SourceLine>& lines);

// Dynasty name of the service's dynasty numbers 1..14 ("" outside).
std::string_view DynastyName(int number);

// The poem database a program finds with no option: query-service.db beside it (a build), else
// the installed one in ../share/nameworkbench.
std::filesystem::path DefaultPoemDatabase(const std::filesystem::path& programDir);

}  // namespace nw::service
