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

Stmt Prepare(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) error = sqlite3_errmsg(db);
  return Stmt(s);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : "sqlite error";
  sqlite3_free(msg);
  return false;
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

// The line's Han characters as FTS tokens, one per character, separated by blanks.
std::string Tokens(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    auto [c, n] = Decode(line, i);
    if (IsHan(c)) {
      if (!out.empty()) out += ' ';
      out.append(line.substr(i, n));
    }
    i += n;
  }
  return out;
}

// How a line holds the name; nullopt when it does not hold it in the name's order.
std::optional<SourceMatch> Classify(std::string_view line, const std::vector<std::string>& name) {
  // Characters of the line with the phrase each stands in (a phrase ends at any non-Han mark).
  std::vector<std::pair<std::string_view, int>> chars;
  int phrase = 0;
  bool lastHan = false;
  for (std::size_t i = 0; i < line.size();) {
    auto [c, n] = Decode(line, i);
    if (IsHan(c)) {
      chars.push_back({line.substr(i, n), phrase});
      lastHan = true;
    } else if (lastHan) {
      ++phrase;
      lastHan = false;
    }
    i += n;
  }
  if (name.size() == 1) {
    for (auto& [ch, p] : chars)
      if (ch == name[0]) return SourceMatch::Adjacent;
    return std::nullopt;
  }
  std::optional<SourceMatch> best;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].first != name[0]) continue;
    for (std::size_t j = i + 1; j < chars.size(); ++j) {
      if (chars[j].first != name[1]) continue;
      SourceMatch m = j == i + 1 && chars[j].second == chars[i].second ? SourceMatch::Adjacent
                      : chars[j].second == chars[i].second             ? SourceMatch::InOrder
                                                                       : SourceMatch::Couplet;
      if (!best || m < *best) best = m;
      if (*best == SourceMatch::Adjacent) return best;
    }
  }
  return best;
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

// Lines looked at per query at most: the index hands them out famous texts first, so a common
// pair stops early rather than reading every line that holds both characters.
constexpr int kMaxCandidates = 600;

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

bool BuildSourceIndex(sqlite3* db, const std::vector<std::int64_t>& famous, std::string& error) {
  if (!Exec(db,
            "CREATE TABLE src (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, ref INTEGER NOT NULL,"
            " off INTEGER NOT NULL, len INTEGER NOT NULL);"
            "CREATE VIRTUAL TABLE src_chars USING fts5(c, content='', detail=none, columnsize=0);",
            error))
    return false;
  Stmt poem = Prepare(db, "SELECT content FROM poem WHERE id = ?1", error);
  Stmt classics = Prepare(db, "SELECT id, content FROM classic ORDER BY id", error);
  Stmt poems = Prepare(db, "SELECT id, content FROM poem ORDER BY id", error);
  Stmt addSrc = Prepare(db, "INSERT INTO src (id, kind, ref, off, len) VALUES (?1, ?2, ?3, ?4, ?5)", error);
  Stmt addChars = Prepare(db, "INSERT INTO src_chars (rowid, c) VALUES (?1, ?2)", error);
  if (!poem || !classics || !poems || !addSrc || !addChars) return false;

  std::int64_t next = 1;
  auto add = [&](SourceKind kind, std::int64_t ref, std::string_view text) {
    for (const Span& s : SplitLines(text)) {
      std::string tokens = Tokens(text.substr(s.off, s.len));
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
      if (a != SQLITE_DONE || b != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
      }
      ++next;
    }
    return true;
  };
  auto text = [](sqlite3_stmt* s, int col) {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
  };

  std::vector<std::int64_t> seen(famous);
  std::sort(seen.begin(), seen.end());
  for (std::int64_t id : famous) {
    sqlite3_bind_int64(poem.get(), 1, id);
    bool ok = sqlite3_step(poem.get()) != SQLITE_ROW || add(SourceKind::Poem, id, text(poem.get(), 0));
    sqlite3_reset(poem.get());
    if (!ok) return false;
  }
  while (sqlite3_step(classics.get()) == SQLITE_ROW)
    if (!add(SourceKind::Classic, sqlite3_column_int64(classics.get(), 0), text(classics.get(), 1)))
      return false;
  while (sqlite3_step(poems.get()) == SQLITE_ROW) {
    std::int64_t id = sqlite3_column_int64(poems.get(), 0);
    if (std::binary_search(seen.begin(), seen.end(), id)) continue;
    if (!add(SourceKind::Poem, id, text(poems.get(), 1))) return false;
  }
  return Exec(db, "INSERT INTO src_chars (src_chars) VALUES ('optimize');", error);
}

struct SourceIndex::Impl {
  sqlite3* db = nullptr;
  Stmt match, line, poemInfo, classicInfo;
  std::chrono::steady_clock::time_point deadline;
  bool timed = false;
  ~Impl() {
    match.reset();
    line.reset();
    poemInfo.reset();
    classicInfo.reset();
    sqlite3_close(db);
  }
};

std::unique_ptr<SourceIndex> SourceIndex::Open(const std::filesystem::path& path, std::string& error) {
  if (!std::filesystem::is_regular_file(path)) {
    error = "no poem database at " + path.string();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  if (sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = impl->db ? sqlite3_errmsg(impl->db) : "cannot open the poem database";
    return nullptr;
  }
  sqlite3_exec(impl->db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
  impl->match = Prepare(
      impl->db, "SELECT rowid FROM src_chars WHERE src_chars MATCH ?1 ORDER BY rowid LIMIT ?2", error);
  if (impl->match)
    impl->line =
        Prepare(impl->db,
                "SELECT s.kind, s.ref, CAST(substr(CAST(CASE s.kind WHEN 0 THEN"
                " (SELECT content FROM poem WHERE id = s.ref) ELSE"
                " (SELECT content FROM classic WHERE id = s.ref) END AS BLOB), s.off + 1, s.len) AS TEXT)"
                " FROM src s WHERE s.id = ?1",
                error);
  if (impl->line)
    impl->poemInfo = Prepare(
        impl->db, "SELECT p.title, z.zuo, z.n_id FROM poem p JOIN zuo z ON z.z_id = p.id2 WHERE p.id = ?1",
        error);
  if (impl->poemInfo)
    impl->classicInfo = Prepare(impl->db, "SELECT title, author, dynasty FROM classic WHERE id = ?1", error);
  if (!impl->classicInfo) {
    error = "the poem database has no source index (" + error + ")";
    return nullptr;
  }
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

std::optional<std::vector<SourceLine>> SourceIndex::Find(std::string_view name, std::size_t limit,
                                                         std::string& error) {
  auto chars = NameCharacters(name);
  if (!chars) {
    error = "a given name is one or two Chinese characters";
    return std::nullopt;
  }
  limit = std::min(limit, kMaxSourceLines);
  impl_->timed = timeLimitMs_ > 0;
  impl_->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs_);
  // Only Han characters reach the expression, each quoted as one token.
  std::string expr = "\"" + (*chars)[0] + "\"";
  if (chars->size() == 2 && (*chars)[1] != (*chars)[0]) expr += " AND \"" + (*chars)[1] + "\"";

  struct Found {
    SourceMatch match;
    std::int64_t id;
    int kind;
    std::int64_t ref;
    std::string line;
  };
  std::vector<Found> found;
  std::size_t adjacent = 0;
  sqlite3_stmt* m = impl_->match.get();
  sqlite3_reset(m);
  sqlite3_bind_text(m, 1, expr.data(), static_cast<int>(expr.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(m, 2, kMaxCandidates);
  int rc;
  while ((rc = sqlite3_step(m)) == SQLITE_ROW && adjacent < limit) {
    std::int64_t id = sqlite3_column_int64(m, 0);
    sqlite3_stmt* l = impl_->line.get();
    sqlite3_reset(l);
    sqlite3_bind_int64(l, 1, id);
    if (sqlite3_step(l) != SQLITE_ROW) continue;
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(l, 2));
    std::string text(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(l, 2)));
    auto how = Classify(text, *chars);
    if (!how) continue;
    if (*how == SourceMatch::Adjacent) ++adjacent;
    found.push_back({*how, id, sqlite3_column_int(l, 0), sqlite3_column_int64(l, 1), std::move(text)});
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    error = rc == SQLITE_INTERRUPT ? "the source query took too long" : sqlite3_errmsg(impl_->db);
    sqlite3_reset(m);
    return std::nullopt;
  }
  sqlite3_reset(m);
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.match != b.match ? a.match < b.match : a.id < b.id;
  });
  if (found.size() > limit) found.resize(limit);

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
    out.push_back(
        {std::move(f.line), col(0), col(1), std::string(DynastyName(sqlite3_column_int(info, 2))), f.match});
    sqlite3_reset(info);
  }
  return out;
}

std::string SourceLinesJson(std::string_view name, const std::vector<SourceLine>& lines) {
  static constexpr std::array<const char*, 3> kMatch = {"adjacent", "in_order", "couplet"};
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
    out += "\"}";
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
