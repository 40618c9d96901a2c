#include "platform/db/record_set.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "text/gbk.h"

namespace nw::db {
namespace {

sqlite::Cell ToGbk(const sqlite::Cell& utf8) {
  if (!utf8) return std::nullopt;
  return Utf8ToGbk(*utf8);
}

sqlite::Cell ToUtf8(const sqlite::Cell& gbk) {
  if (!gbk) return std::nullopt;
  return GbkToUtf8(*gbk);
}

}  // namespace

Error DatabaseError(int sqliteCode) {
  return Error{Utf8ToGbk(sqlite::Reason(sqliteCode)),
               sqliteCode == SQLITE_MISUSE ? ErrorKind::kUnavailable : ErrorKind::kIo};
}

Result<void> Connection::Open(const std::filesystem::path& path, std::string_view password) {
  // The file format has no password; a non-empty one cannot be honoured.
  auto fail = [](const std::string& why) { return Error{Utf8ToGbk(why), ErrorKind::kIo}; };
  if (!password.empty()) return fail("这个数据库没有密码");
  if (path.empty()) return fail("没有指定数据库文件");
  {
    // Opening the file it already holds (the report does so each time) keeps the connection
    // and the record sets open on it as they are.
    std::lock_guard lock(mutex_);
    std::error_code ec;
    if (db_.IsOpen() && std::filesystem::equivalent(path_, path, ec) && !ec) return {};
  }
  sqlite::Database fresh;
  // The file name's own bytes, whatever characters they hold.
  if (!fresh.Open(path.native())) return fail(sqlite::Reason(fresh.LastCode()));
  std::lock_guard lock(mutex_);
  db_ = std::move(fresh);
  path_ = path;
  session_.fetch_add(1, std::memory_order_acq_rel);
  Changed();
  return {};
}

void Connection::Close() {
  std::lock_guard lock(mutex_);
  if (!db_.IsOpen()) return;
  db_.Close();
  session_.fetch_add(1, std::memory_order_acq_rel);
  Changed();
}

bool Connection::IsOpen() const {
  std::lock_guard lock(mutex_);
  return db_.IsOpen();
}

bool Connection::Query(std::string_view sqlGbk, std::vector<std::vector<std::string>>& rows,
                       std::uint64_t* generation) {
  rows.clear();
  std::lock_guard lock(mutex_);
  if (generation) *generation = Generation();
  sqlite::Rows found;
  if (!db_.IsOpen() || !db_.Query(GbkToUtf8(sqlGbk), {}, found)) return false;
  rows.reserve(found.rows.size());
  for (const auto& row : found.rows) {
    std::vector<std::string>& out = rows.emplace_back();
    out.reserve(row.size());
    for (const auto& cell : row) out.push_back(cell ? Utf8ToGbk(*cell) : std::string());
  }
  return true;
}

bool RecordSet::FailedStatement() { return Failed(connection_->db_.LastCode()); }

bool RecordSet::Attach(Connection& connection) {
  Close();
  if (!connection.IsOpen()) {
    connection_ = nullptr;
    return Failed(SQLITE_MISUSE);
  }
  connection_ = &connection;
  return true;
}

bool RecordSet::Usable() const {
  return connection_ && open_ && session_ == connection_->session_.load(std::memory_order_acquire);
}

bool RecordSet::IsOpen() const { return Usable(); }

bool RecordSet::Open(std::string_view text, int kind) {
  Close();
  if (!connection_ || (kind != kOpenQuery && kind != kOpenTable)) return Failed(SQLITE_MISUSE);
  std::lock_guard lock(connection_->mutex_);
  sqlite::Database& db = connection_->db_;
  if (!db.IsOpen()) return Failed(SQLITE_MISUSE);
  table_ = kind == kOpenTable;
  if (table_) {
    // Only a name of an existing table gets into the statement, and then quoted.
    auto name = db.FindTable(GbkToUtf8(text));
    // No such table: not a file of this program's.
    if (!name) return Failed(db.LastCode() ? db.LastCode() : SQLITE_NOTADB);
    source_ = *name;
  } else {
    source_ = GbkToUtf8(text);
  }
  if (!Load()) {
    source_.clear();
    return FailedStatement();
  }
  session_ = connection_->session_.load(std::memory_order_acquire);
  open_ = true;
  pos_ = 0;
  currentDeleted_ = false;
  return true;
}

bool RecordSet::Load() {
  sqlite::Database& db = connection_->db_;
  sqlite::Rows rows;
  if (table_) {
    // rowid rides along in front so that changes can find their record again.
    if (!db.Query("SELECT rowid, * FROM " + sqlite::QuoteIdentifier(source_) + " ORDER BY rowid", {}, rows))
      return false;
  } else if (!db.Query(source_, {}, rows)) {
    return false;
  }
  std::size_t skip = table_ ? 1 : 0;
  if (rows.columns.size() < skip) return false;
  columns_.assign(rows.columns.begin() + static_cast<std::ptrdiff_t>(skip), rows.columns.end());
  records_.clear();
  records_.reserve(rows.rows.size());
  for (auto& row : rows.rows) {
    Record r;
    if (table_) r.rowid = row[0] ? std::stoll(*row[0]) : 0;
    r.cells.reserve(columns_.size());
    for (std::size_t i = skip; i < row.size(); ++i) r.cells.push_back(ToGbk(row[i]));
    records_.push_back(std::move(r));
  }
  return true;
}

void RecordSet::Close() {
  open_ = false;
  table_ = false;
  source_.clear();
  columns_.clear();
  records_.clear();
  pos_ = 0;
  currentDeleted_ = false;
  pending_ = Pending::kNone;
  written_.clear();
}

int RecordSet::RecordCount() const { return Usable() ? static_cast<int>(records_.size()) : 0; }

bool RecordSet::MoveFirst() {
  if (!Usable()) return Failed(SQLITE_MISUSE);
  if (!StorePending()) return false;
  pos_ = 0;
  currentDeleted_ = false;
  return !records_.empty();
}

bool RecordSet::MoveNext() {
  if (!Usable() || !StorePending()) return false;
  if (currentDeleted_) {
    currentDeleted_ = false;  // the follower already stands at this position
    return pos_ < records_.size();
  }
  if (pos_ >= records_.size()) return false;
  ++pos_;
  return true;
}

bool RecordSet::Move(int n) {
  if (!Usable() || !StorePending()) return false;
  currentDeleted_ = false;
  if (n < 0 || static_cast<std::size_t>(n) >= records_.size()) {
    // No current record: a later delete or write must not hit some other record.
    pos_ = records_.size();
    return false;
  }
  pos_ = static_cast<std::size_t>(n);
  return true;
}

bool RecordSet::Read(int column, std::string& value) const {
  value.clear();
  if (!Usable() || !HasCurrent() || column < 0 || static_cast<std::size_t>(column) >= columns_.size())
    return false;
  const sqlite::Cell& cell = records_[pos_].cells[static_cast<std::size_t>(column)];
  if (cell) value = *cell;
  return true;
}

bool RecordSet::AddNew() {
  if (!Usable()) return Failed(SQLITE_MISUSE);
  if (!table_ || !StorePending()) return false;
  Record r;
  r.cells.assign(columns_.size(), std::nullopt);
  records_.push_back(std::move(r));
  pos_ = records_.size() - 1;
  currentDeleted_ = false;
  pending_ = Pending::kAdding;
  written_.assign(columns_.size(), false);
  return true;
}

bool RecordSet::Write(int column, std::string_view value) {
  if (!Usable() || !table_ || !HasCurrent() || column < 0 ||
      static_cast<std::size_t>(column) >= columns_.size())
    return false;
  if (pending_ == Pending::kNone) {
    backup_ = records_[pos_];
    pending_ = Pending::kEditing;
    written_.assign(columns_.size(), false);
  }
  records_[pos_].cells[static_cast<std::size_t>(column)] = std::string(value);
  written_[static_cast<std::size_t>(column)] = true;
  return true;
}

bool RecordSet::Update() {
  if (!Usable()) return Failed(SQLITE_MISUSE);
  return StorePending();
}

void RecordSet::DropPending() {
  if (pending_ == Pending::kAdding) {
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ = records_.size();
  } else if (pending_ == Pending::kEditing) {
    records_[pos_] = std::move(backup_);
  }
  pending_ = Pending::kNone;
  written_.clear();
}

bool RecordSet::StorePending() {
  if (pending_ == Pending::kNone) return true;
  std::lock_guard lock(connection_->mutex_);
  if (!SameSession()) {
    DropPending();
    return Failed(SQLITE_MISUSE);
  }
  sqlite::Database& db = connection_->db_;
  const std::string table = sqlite::QuoteIdentifier(source_);
  Record& rec = records_[pos_];
  std::vector<sqlite::Cell> params;
  std::string sql;
  if (pending_ == Pending::kAdding) {
    std::string names, marks;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (!written_[i]) continue;
      params.push_back(ToUtf8(rec.cells[i]));
      if (!names.empty()) names += ", ", marks += ", ";
      names += sqlite::QuoteIdentifier(columns_[i]);
      marks += "?" + std::to_string(params.size());
    }
    // Columns not written take their defaults (an automatic key fills itself).
    sql = params.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                         : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
  } else {
    std::string sets;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (!written_[i]) continue;
      params.push_back(ToUtf8(rec.cells[i]));
      if (!sets.empty()) sets += ", ";
      sets += sqlite::QuoteIdentifier(columns_[i]) + " = ?" + std::to_string(params.size());
    }
    params.push_back(std::to_string(rec.rowid));
    sql = "UPDATE " + table + " SET " + sets + " WHERE rowid = ?" + std::to_string(params.size());
  }
  if (!db.Execute(sql, params)) {
    DropPending();
    return FailedStatement();
  }
  connection_->Changed();
  std::int64_t rowid = pending_ == Pending::kAdding ? db.LastInsertRowid() : rec.rowid;
  pending_ = Pending::kNone;
  written_.clear();
  // Read the stored record back: the database fills keys and defaults and converts types.
  sqlite::Rows back;
  if (db.Query("SELECT rowid, * FROM " + table + " WHERE rowid = ?1", {std::to_string(rowid)}, back) &&
      back.rows.size() == 1 && back.rows[0].size() == columns_.size() + 1) {
    rec.rowid = rowid;
    for (std::size_t i = 0; i < columns_.size(); ++i) rec.cells[i] = ToGbk(back.rows[0][i + 1]);
  } else {
    rec.rowid = rowid;
  }
  return true;
}

bool RecordSet::Delete(int mode) {
  if (!Usable()) return Failed(SQLITE_MISUSE);
  if (!table_) return false;
  if (mode == kDeleteCurrent) {
    if (!HasCurrent()) return false;
    if (pending_ == Pending::kAdding) {
      DropPending();
    } else {
      if (pending_ == Pending::kEditing) DropPending();
      std::lock_guard lock(connection_->mutex_);
      if (!SameSession()) return Failed(SQLITE_MISUSE);
      if (!connection_->db_.Execute("DELETE FROM " + sqlite::QuoteIdentifier(source_) + " WHERE rowid = ?1",
                                    {std::to_string(records_[pos_].rowid)}))
        return FailedStatement();
      connection_->Changed();
      records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(pos_));
    }
    currentDeleted_ = true;
    return true;
  }
  if (mode == kDeleteAll) {
    if (pending_ != Pending::kNone) DropPending();
    std::lock_guard lock(connection_->mutex_);
    if (!SameSession()) return Failed(SQLITE_MISUSE);
    if (!connection_->db_.Execute("DELETE FROM " + sqlite::QuoteIdentifier(source_), {})) return FailedStatement();
    connection_->Changed();
    if (!Load()) records_.clear();
    pos_ = 0;
    currentDeleted_ = false;
    return true;
  }
  return false;
}

}  // namespace nw::db
