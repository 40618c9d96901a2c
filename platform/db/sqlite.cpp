#include "platform/db/sqlite.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <utility>

namespace nw::db::sqlite {
namespace {

// Statement texts differ per looked-up value (the callers build them), so the cache is
// bounded and simply emptied when full.
constexpr std::size_t kMaxCachedStatements = 64;

bool OnlyBlanksAndSemicolons(const char* p, const char* end) {
  for (; p < end && *p; ++p)
    if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
  return true;
}

Cell ColumnText(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: {
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_column_double(stmt, i));
      return std::string(buf, r.ptr);
    }
    default: {
      // Text and blobs alike: the stored bytes.
      const void* p = sqlite3_column_blob(stmt, i);
      int n = sqlite3_column_bytes(stmt, i);
      return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
    }
  }
}

}  // namespace

Database::~Database() { Close(); }

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      statements_(std::move(other.statements_)),
      error_(std::move(other.error_)),
      code_(other.code_) {
  other.statements_.clear();
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    statements_ = std::move(other.statements_);
    other.statements_.clear();
    error_ = std::move(other.error_);
    code_ = other.code_;
  }
  return *this;
}

bool Database::Open(const std::string& path) {
  Close();
  error_.clear();
  code_ = 0;
  sqlite3* db = nullptr;
  // No SQLITE_OPEN_CREATE: a missing file must fail, not turn into an empty database.
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    code_ = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  sqlite3_extended_result_codes(db_, 1);
  // Another process may hold the file for a moment while it writes.
  sqlite3_busy_timeout(db_, 5000);
  // Reading the schema makes a file that is not a database fail here rather than later.
  Rows probe;
  if (!Query("SELECT count(*) FROM sqlite_master", {}, probe)) {
    std::string why = error_;
    const int code = code_;
    Close();
    error_ = why;
    code_ = code;
    return false;
  }
  // A commit reaches the disk before it returns; the journal lets an interrupted write roll back.
  // (Not WAL: that needs side files, and the data folder may be read-only.)
  Execute("PRAGMA journal_mode=DELETE", {});
  Execute("PRAGMA synchronous=FULL", {});
  error_.clear();
  code_ = 0;
  return true;
}

void Database::Close() {
  for (auto& [text, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Database::Fail(const char* what) {
  error_ = what;
  code_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
  if (db_) {
    error_ += ": ";
    error_ += sqlite3_errmsg(db_);
  }
}

sqlite3_stmt* Database::Prepare(std::string_view sql, bool readOnly) {
  if (!db_) {
    error_ = "database not open";
    code_ = SQLITE_MISUSE;
    return nullptr;
  }
  sqlite3_stmt* stmt = nullptr;
  if (auto it = statements_.find(sql); it != statements_.end()) {
    stmt = it->second;
  } else {
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt, &tail);
    if (rc != SQLITE_OK || !stmt) {
      Fail("prepare");
      sqlite3_finalize(stmt);
      return nullptr;
    }
    // One statement per call: a second one hidden behind a ';' is refused.
    if (!OnlyBlanksAndSemicolons(tail, sql.data() + sql.size())) {
      error_ = "more than one statement";
      code_ = SQLITE_ERROR;
      sqlite3_finalize(stmt);
      return nullptr;
    }
    if (statements_.size() >= kMaxCachedStatements) {
      for (auto& [text, s] : statements_) sqlite3_finalize(s);
      statements_.clear();
    }
    statements_.emplace(std::string(sql), stmt);
  }
  // A query must give rows and change nothing (which also keeps BEGIN, ATTACH and the like out).
  if (readOnly && (!sqlite3_stmt_readonly(stmt) || sqlite3_column_count(stmt) == 0)) {
    error_ = "not a query";
    code_ = SQLITE_ERROR;
    return nullptr;
  }
  return stmt;
}

bool Database::Bind(sqlite3_stmt* stmt, const std::vector<Cell>& params) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
    error_ = "wrong number of parameters";
    code_ = SQLITE_ERROR;
    return false;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    int rc = params[i] ? sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i]->data(),
                                           static_cast<int>(params[i]->size()), SQLITE_TRANSIENT)
                       : sqlite3_bind_null(stmt, static_cast<int>(i + 1));
    if (rc != SQLITE_OK) {
      Fail("bind");
      return false;
    }
  }
  return true;
}

bool Database::Query(std::string_view sql, const std::vector<Cell>& params, Rows& out) {
  out = {};
  sqlite3_stmt* stmt = Prepare(sql, true);
  if (!stmt || !Bind(stmt, params)) return false;
  int n = sqlite3_column_count(stmt);
  for (int i = 0; i < n; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    out.columns.emplace_back(name ? name : "");
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Row row;
    row.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(ColumnText(stmt, i));
    out.rows.push_back(std::move(row));
  }
  bool ok = rc == SQLITE_DONE;
  if (!ok) {
    Fail("query");
    out = {};
  }
  sqlite3_reset(stmt);
  return ok;
}

bool Database::Execute(std::string_view sql, const std::vector<Cell>& params, int* changes) {
  if (changes) *changes = 0;
  sqlite3_stmt* stmt = Prepare(sql, false);
  if (!stmt || !Bind(stmt, params)) return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  bool ok = rc == SQLITE_DONE;
  if (!ok) Fail("execute");
  if (ok && changes) *changes = sqlite3_changes(db_);
  sqlite3_reset(stmt);
  return ok;
}

std::int64_t Database::LastInsertRowid() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

std::optional<std::string> Database::FindTable(std::string_view name) {
  Rows rows;
  if (!Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
             {std::string(name)}, rows) ||
      rows.rows.empty() || !rows.rows[0][0])
    return std::nullopt;
  return rows.rows[0][0];
}

std::string Reason(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "文件已损坏，或不是本程序的数据库";
    case SQLITE_FULL:
      return "磁盘已满";
    case SQLITE_READONLY:
      return (code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY)
                 ? "上次写入未完成，需要恢复，但文件只能读取"
                 : "文件只能读取";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "没有权限";
    case SQLITE_CANTOPEN:
      return "无法打开文件";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "文件正被另一个程序使用";
    case SQLITE_IOERR:
      return "磁盘读写出错";
    case SQLITE_NOMEM:
      return "内存不足";
    case SQLITE_MISUSE:
      return "数据库没有打开";
    default:
      return "数据库错误 " + std::to_string(code);
  }
}

std::string QuoteIdentifier(std::string_view name) {
  std::string q = "\"";
  for (char c : name) {
    q += c;
    if (c == '"') q += '"';
  }
  q += '"';
  return q;
}

}  // namespace nw::db::sqlite
