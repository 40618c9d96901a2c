#include "service/sources.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

namespace nw::service {
namespace {

struct StmtCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

// Failures carry SQLite's message (a log line, UTF-8).
Error SqlError(sqlite3* db) { return Error{sqlite3_errmsg(db), ErrorKind::kIo}; }

// Null when it cannot be prepared; SqlError(db) tells why.
Stmt Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  return Stmt(s);
}

Result<void> Exec(sqlite3* db, const char* sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return {};
  Error e{msg ? msg : "sqlite error", ErrorKind::kIo};
  sqlite3_free(msg);
  return e;
}

// One UTF-8 character at `i`: its code point and length (a bad byte counts as one character).
std::pair<char32_t, std::size_t> Decode(std::string_view s, std::size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  if (i + n > s.size()) return {0xFFFD, 1};
  if (n == 1) return {b < 0x80 ? b : 0xFFFD, 1};
  char32_t c = b & (0xFF >> (n + 1));
  for (std::size_t k = 1; k < n; ++k) {
    auto t = static_cast<unsigned char>(s[i + k]);
    if ((t >> 6) != 2) return {0xFFFD, 1};
    c = (c << 6) | (t & 0x3F);
  }
  return {c, n};
}

bool IsHan(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Ends a line: 。！？； and their ASCII forms.
bool EndsLine(char32_t c) {
  return c == U'。' || c == U'！' || c == U'？' || c == U'；' || c == '!' || c == '?' || c == ';';
}

struct Span {
  std::size_t off, len;
};

// The lines of a text whose lines are joined by "<br>": byte spans of the stretches up to an end
// mark or a line break that hold at least one Han character.
std::vector<Span> SplitLines(std::string_view text) {
  std::vector<Span> out;
  std::size_t start = 0;
  bool han = false;
  auto close = [&](std::size_t end) {
    while (start < end && text[start] == ' ') ++start;
    if (han && end > start) out.push_back({start, end - start});
    han = false;
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 4, "<br>") == 0) {
      close(i);
      i += 4;
      start = i;
      continue;
    }
    auto [c, n] = Decode(text, i);
    i += n;
    if (IsHan(c)) han = true;
    if (EndsLine(c)) {
      close(i);
      start = i;
    }
  }
  close(text.size());
  return out;
}

// Two characters as one number, the key of the word table.
std::int64_t PairKey(char32_t a, char32_t b) { return (static_cast<std::int64_t>(a) << 21) | b; }

// The line's FTS tokens (each Han character); the two neighbouring characters of one phrase that
// form a word there go to `pairs` (a phrase ends at any other mark).
std::string Tokens(std::string_view line, const WordDictionary* words, const PairCounts* counts,
                   std::vector<std::int64_t>& pairs) {
  std::string out;
  std::vector<char32_t> phrase;
  auto close = [&] {
    if (phrase.size() >= 2) {
      auto bound = BoundPairs(words, phrase, counts);
      for (std::size_t i = 0; i < bound.size(); ++i)
        if (bound[i]) pairs.push_back(PairKey(phrase[i], phrase[i + 1]));
    }
    phrase.clear();
  };
  for (std::size_t i = 0; i < line.size();) {
    auto [c, n] = Decode(line, i);
    if (IsHan(c)) {
      if (!out.empty()) out += ' ';
      out.append(line.substr(i, n));
      phrase.push_back(c);
    } else {
      close();
    }
    i += n;
  }
  close();
  return out;
}

// Line ids as a blob: ascending, each the difference to the one before as a varint.
void AppendVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

std::string_view DynastyName(int number) {
  static constexpr std::array<std::string_view, 14> names = {
      "先秦", "汉", "魏晋", "南北朝", "隋", "唐", "宋", "元", "辽", "金", "明", "清", "现当代", "不详"};
  return number >= 1 && number <= 14 ? names[number - 1] : std::string_view{};
}

std::optional<std::vector<std::string>> NameCharacters(std::string_view utf8) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto [c, n] = Decode(utf8, i);
    if (!IsHan(c)) return std::nullopt;
    out.emplace_back(utf8.substr(i, n));
    i += n;
  }
  if (out.empty() || out.size() > 2) return std::nullopt;
  return out;
}

Result<void> BuildSourceIndex(sqlite3* db, const std::vector<SourceText>& ranked, const WordDictionary* words) {
  if (auto r = Exec(db,
                    "CREATE TABLE src (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, ref INTEGER NOT NULL,"
                    " off INTEGER NOT NULL, len INTEGER NOT NULL);"
                    "CREATE VIRTUAL TABLE src_chars USING fts5(c, content='', detail=none, columnsize=0);"
                    "CREATE TABLE src_words (pair INTEGER PRIMARY KEY, lines BLOB NOT NULL);");
      !r)
    return r;
  Stmt poem = Prepare(db, "SELECT content FROM poem WHERE id = ?1");
  Stmt classic = Prepare(db, "SELECT content FROM classic WHERE id = ?1");
  Stmt poems = Prepare(db, "SELECT id, content FROM poem ORDER BY id");
  Stmt addSrc = Prepare(db, "INSERT INTO src (id, kind, ref, off, len) VALUES (?1, ?2, ?3, ?4, ?5)");
  Stmt addChars = Prepare(db, "INSERT INTO src_chars (rowid, c) VALUES (?1, ?2)");
  if (!poem || !classic || !poems || !addSrc || !addChars) return SqlError(db);

  auto text = [](sqlite3_stmt* s, int col) {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
  };
  // The corpus's own pair counts first, over every phrase of every text.
  std::unique_ptr<PairCounts> counts;
  if (words) {
    counts = std::make_unique<PairCounts>();
    Stmt all = Prepare(db, "SELECT content FROM poem UNION ALL SELECT content FROM classic");
    if (!all) return SqlError(db);
    std::vector<char32_t> phrase;
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
      std::string_view t = text(all.get(), 0);
      for (std::size_t i = 0; i < t.size();) {
        if (t.compare(i, 4, "<br>") == 0) {
          counts->Add(phrase);
          phrase.clear();
          i += 4;
          continue;
        }
        auto [c, n] = Decode(t, i);
        i += n;
        if (IsHan(c)) {
          phrase.push_back(c);
        } else {
          counts->Add(phrase);
          phrase.clear();
        }
      }
      counts->Add(phrase);
      phrase.clear();
    }
  }

  // (pair, line) of every word of two: sorted into one row of line ids per pair at the end, which
  // costs far less than a token per pair in the FTS index.
  struct Posting {
    std::int64_t pair;
    std::uint32_t line;
  };
  std::vector<Posting> postings;
  std::vector<std::int64_t> pairs;
  std::int64_t next = 1;
  auto add = [&](SourceKind kind, std::int64_t ref, std::string_view text) {
    for (const Span& s : SplitLines(text)) {
      pairs.clear();
      std::string tokens = Tokens(text.substr(s.off, s.len), words, counts.get(), pairs);
      for (std::int64_t p : pairs) postings.push_back({p, static_cast<std::uint32_t>(next)});
      sqlite3_bind_int64(addSrc.get(), 1, next);
      sqlite3_bind_int(addSrc.get(), 2, static_cast<int>(kind));
      sqlite3_bind_int64(addSrc.get(), 3, ref);
      sqlite3_bind_int64(addSrc.get(), 4, static_cast<std::int64_t>(s.off));
      sqlite3_bind_int64(addSrc.get(), 5, static_cast<std::int64_t>(s.len));
      sqlite3_bind_int64(addChars.get(), 1, next);
      sqlite3_bind_text(addChars.get(), 2, tokens.data(), static_cast<int>(tokens.size()), SQLITE_TRANSIENT);
      int a = sqlite3_step(addSrc.get()), b = sqlite3_step(addChars.get());
      sqlite3_reset(addSrc.get());
      sqlite3_reset(addChars.get());
      if (a != SQLITE_DONE || b != SQLITE_DONE) return false;  // SqlError(db) tells why
      ++next;
    }
    return true;
  };
  std::vector<std::int64_t> seen;
  for (const SourceText& t : ranked) {
    sqlite3_stmt* s = t.kind == SourceKind::Poem ? poem.get() : classic.get();
    if (t.kind == SourceKind::Poem) seen.push_back(t.ref);
    sqlite3_bind_int64(s, 1, t.ref);
    bool ok = sqlite3_step(s) != SQLITE_ROW || add(t.kind, t.ref, text(s, 0));
    sqlite3_reset(s);
    if (!ok) return SqlError(db);
  }
  std::sort(seen.begin(), seen.end());
  while (sqlite3_step(poems.get()) == SQLITE_ROW) {
    std::int64_t id = sqlite3_column_int64(poems.get(), 0);
    if (std::binary_search(seen.begin(), seen.end(), id)) continue;
    if (!add(SourceKind::Poem, id, text(poems.get(), 1))) return SqlError(db);
  }
  counts.reset();
  std::sort(postings.begin(), postings.end(), [](const Posting& a, const Posting& b) {
    return a.pair != b.pair ? a.pair < b.pair : a.line < b.line;
  });
  Stmt addWord = Prepare(db, "INSERT INTO src_words (pair, lines) VALUES (?1, ?2)");
  if (!addWord) return SqlError(db);
  std::string blob;
  for (std::size_t i = 0; i < postings.size();) {
    const std::int64_t pair = postings[i].pair;
    blob.clear();
    std::uint32_t last = 0;
    for (; i < postings.size() && postings[i].pair == pair; ++i) {
      if (postings[i].line == last) continue;  // twice in one line
      AppendVarint(blob, postings[i].line - last);
      last = postings[i].line;
    }
    sqlite3_bind_int64(addWord.get(), 1, pair);
    sqlite3_bind_blob(addWord.get(), 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(addWord.get());
    sqlite3_reset(addWord.get());
    if (rc != SQLITE_DONE) return SqlError(db);
  }
  return Exec(db, "INSERT INTO src_chars (src_chars) VALUES ('optimize');");
}

struct SourceIndex::Impl {
  sqlite3* db = nullptr;
  Stmt match, word, line, poemInfo, classicInfo;
  std::chrono::steady_clock::time_point deadline;
  bool timed = false;
  ~Impl() {
    match.reset();
    word.reset();
    line.reset();
    poemInfo.reset();
    classicInfo.reset();
    sqlite3_close(db);
  }
};

Result<std::unique_ptr<SourceIndex>> SourceIndex::Open(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(path))
    return Error{"no poem database at " + path.string(), ErrorKind::kUnavailable};
  auto impl = std::make_unique<Impl>();
  if (sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    return Error{impl->db ? sqlite3_errmsg(impl->db) : "cannot open the poem database", ErrorKind::kIo};
  sqlite3_exec(impl->db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
  impl->match =
      Prepare(impl->db, "SELECT rowid FROM src_chars WHERE src_chars MATCH ?1 ORDER BY rowid LIMIT ?2");
  if (impl->match) impl->word = Prepare(impl->db, "SELECT lines FROM src_words WHERE pair = ?1");
  if (impl->word)
    impl->line =
        Prepare(impl->db,
                "SELECT s.kind, s.ref, CAST(substr(CAST(CASE s.kind WHEN 0 THEN"
                " (SELECT content FROM poem WHERE id = s.ref) ELSE"
                " (SELECT content FROM classic WHERE id = s.ref) END AS BLOB), s.off + 1, s.len) AS TEXT)"
                " FROM src s WHERE s.id = ?1");
  if (impl->line)
    impl->poemInfo = Prepare(
        impl->db, "SELECT p.title, z.zuo, z.n_id FROM poem p JOIN zuo z ON z.z_id = p.id2 WHERE p.id = ?1");
  if (impl->poemInfo)
    impl->classicInfo = Prepare(impl->db, "SELECT title, author, dynasty FROM classic WHERE id = ?1");
  if (!impl->classicInfo)
    return Error{"the poem database has no source index (" + std::string(sqlite3_errmsg(impl->db)) + ")",
                 ErrorKind::kUnavailable};
  sqlite3_progress_handler(
      impl->db, 1000,
      [](void* p) -> int {
        auto* i = static_cast<Impl*>(p);
        return i->timed && std::chrono::steady_clock::now() > i->deadline ? 1 : 0;
      },
      impl.get());
  return std::unique_ptr<SourceIndex>(new SourceIndex(std::move(impl)));
}

SourceIndex::SourceIndex(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SourceIndex::~SourceIndex() = default;

Result<std::vector<SourceLine>> SourceIndex::Find(std::string_view name, std::size_t limit) {
  auto chars = NameCharacters(name);
  if (!chars) return Error{"a given name is one or two Chinese characters", ErrorKind::kInvalidInput};
  limit = std::min(limit, kMaxSourceLines);
  impl_->timed = timeLimitMs_ > 0;
  impl_->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs_);

  struct Found {
    SourceMatch match;
    int kind;
    std::int64_t ref;
    std::string line, ch;
  };
  std::vector<Found> found;
  // The lines holding `token` (a character or a word of two; only Han characters reach the
  // expression, quoted as one token), canonical texts first.
  auto fetch = [&](std::int64_t id, SourceMatch match, const std::string& ch) {
    sqlite3_stmt* l = impl_->line.get();
    sqlite3_reset(l);
    sqlite3_bind_int64(l, 1, id);
    if (sqlite3_step(l) != SQLITE_ROW) return;
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(l, 2));
    found.push_back({match, sqlite3_column_int(l, 0), sqlite3_column_int64(l, 1),
                     std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(l, 2))), ch});
  };
  std::optional<Error> failure;
  auto failed = [&](int rc) {
    failure = rc == SQLITE_INTERRUPT ? Error{"the source query took too long", ErrorKind::kCancelled}
                                     : SqlError(impl_->db);
    return false;
  };
  // The first n lines holding the character (only Han characters reach the expression, quoted as
  // one token), canonical texts first.
  auto charLines = [&](const std::string& ch, std::size_t n, SourceMatch match) {
    sqlite3_stmt* m = impl_->match.get();
    sqlite3_reset(m);
    const std::string expr = "\"" + ch + "\"";
    sqlite3_bind_text(m, 1, expr.data(), static_cast<int>(expr.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m, 2, static_cast<int>(n));
    int rc;
    while ((rc = sqlite3_step(m)) == SQLITE_ROW)
      fetch(sqlite3_column_int64(m, 0), match, match == SourceMatch::Char ? ch : std::string());
    sqlite3_reset(m);
    return rc == SQLITE_DONE || failed(rc);
  };
  // The first n lines where the two characters form a word.
  auto wordLines = [&](std::size_t n) {
    sqlite3_stmt* w = impl_->word.get();
    sqlite3_reset(w);
    sqlite3_bind_int64(w, 1, PairKey(Decode((*chars)[0], 0).first, Decode((*chars)[1], 0).first));
    const int rc = sqlite3_step(w);
    if (rc == SQLITE_ROW) {
      auto blob = static_cast<const unsigned char*>(sqlite3_column_blob(w, 0));
      const int size = sqlite3_column_bytes(w, 0);
      std::vector<std::int64_t> ids;
      std::int64_t id = 0;
      std::uint64_t v = 0;
      int shift = 0;
      for (int i = 0; i < size && ids.size() < n; ++i) {
        v |= static_cast<std::uint64_t>(blob[i] & 0x7F) << shift;
        shift += 7;
        if (blob[i] & 0x80) continue;
        id += static_cast<std::int64_t>(v);
        ids.push_back(id);
        v = 0;
        shift = 0;
      }
      sqlite3_reset(w);
      for (std::int64_t i : ids) fetch(i, SourceMatch::Word, {});
      return true;
    }
    sqlite3_reset(w);
    return rc == SQLITE_DONE || failed(rc);
  };
  if (chars->size() == 1) {
    if (!charLines((*chars)[0], limit, SourceMatch::Word)) return *failure;
  } else {
    if (!wordLines(limit)) return *failure;
    if (found.empty()) {
      // No 出处: each character's own first line, said to be only that (字出).
      if (!charLines((*chars)[0], 1, SourceMatch::Char)) return *failure;
      if ((*chars)[1] != (*chars)[0] && !charLines((*chars)[1], 1, SourceMatch::Char)) return *failure;
    }
  }

  std::vector<SourceLine> out;
  for (auto& f : found) {
    sqlite3_stmt* info = f.kind == 0 ? impl_->poemInfo.get() : impl_->classicInfo.get();
    sqlite3_reset(info);
    sqlite3_bind_int64(info, 1, f.ref);
    if (sqlite3_step(info) != SQLITE_ROW) continue;
    auto col = [info](int i) {
      auto p = reinterpret_cast<const char*>(sqlite3_column_text(info, i));
      return std::string(p ? p : "");
    };
    out.push_back({std::move(f.line), col(0), col(1), std::string(DynastyName(sqlite3_column_int(info, 2))),
                   f.match, std::move(f.ch)});
    sqlite3_reset(info);
  }
  return out;
}

std::string SourceLinesJson(std::string_view name, const std::vector<SourceLine>& lines) {
  static constexpr std::array<const char*, 2> kMatch = {"word", "char"};
  std::string out = "{\"name\":";
  AppendJsonString(out, name);
  out += ",\"lines\":[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    if (i) out += ',';
    out += "{\"line\":";
    AppendJsonString(out, l.line);
    out += ",\"title\":";
    AppendJsonString(out, l.title);
    out += ",\"poet\":";
    AppendJsonString(out, l.poet);
    out += ",\"dynasty\":";
    AppendJsonString(out, l.dynasty);
    out += ",\"match\":\"";
    out += kMatch[static_cast<std::size_t>(l.match)];
    out += '"';
    if (l.match == SourceMatch::Char) {
      out += ",\"char\":";
      AppendJsonString(out, l.ch);
    }
    out += '}';
  }
  out += "]}";
  return out;
}

std::filesystem::path DefaultPoemDatabase(const std::filesystem::path& programDir) {
  std::error_code ec;
  if (std::filesystem::exists(programDir / "query-service.db", ec)) return programDir / "query-service.db";
  return (programDir.parent_path() / "share" / "nameworkbench" / "query-service.db").lexically_normal();
}

}  // namespace nw::service
