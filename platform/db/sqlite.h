#pragma once
// A small layer over the SQLite C API: one database file, statements prepared once and
// reused, values read as text. Texts here are UTF-8; the GBK record sets sit on top of it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace nw::db::sqlite {

// A value as read or written: NULL, or its text form (numbers as decimal text).
using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

struct Rows {
  std::vector<std::string> columns;
  std::vector<Row> rows;
};

// One open database file. Not shared between threads without an outside lock.
class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;

  // Opens an existing database file; a missing file or one that is not a database fails
  // (nothing is created). Writes are made durable: rollback journal, synchronous FULL.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Runs exactly one statement that does not change the database.
  bool Query(std::string_view sql, const std::vector<Cell>& params, Rows& out);
  // Runs one statement of any kind. `changes` gets the number of rows it changed.
  bool Execute(std::string_view sql, const std::vector<Cell>& params, int* changes = nullptr);
  std::int64_t LastInsertRowid() const;

  // The stored name of the ordinary table called `name` (letter case ignored, as SQL does).
  std::optional<std::string> FindTable(std::string_view name);

  const std::string& LastError() const { return error_; }
  // The extended result code of the last failure (SQLITE_MISUSE when it was this layer's own).
  int LastCode() const { return code_; }

 private:
  sqlite3_stmt* Prepare(std::string_view sql, bool readOnly);
  bool Bind(sqlite3_stmt* stmt, const std::vector<Cell>& params);
  void Fail(const char* what);

  sqlite3* db_ = nullptr;
  // Statements prepared once per text and reset after each use.
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
  std::string error_;
  int code_ = 0;
};

// Why a statement failed, in words for the user (UTF-8), from its extended result code: a full
// disk, a read-only or damaged file, a file another program holds.
std::string Reason(int code);

// "name" with inner quotes doubled, for table and column names built into statements.
std::string QuoteIdentifier(std::string_view name);

}  // namespace nw::db::sqlite
