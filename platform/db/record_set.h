#pragma once
// The database connection and record-set component the program talks to: GBK texts across,
// UTF-8 stored. Every operation reports failure by its result; nothing is thrown.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sqlite.h"
#include "text/result.h"

namespace nw::db {

// A failure of the database as the user is told it: the reason in words (GBK) from SQLite's
// extended result code; kIo for the file's own trouble, kUnavailable when no file is open.
Error DatabaseError(int sqliteCode);

// One database file. Safe to share between threads: each record-set operation that reaches
// the file holds the connection's lock for its whole statement.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing database file. The password must be empty. Opening an open
  // connection on its own file changes nothing; on another file it switches to that file
  // (closing the record sets opened on the first), and on failure it stays as it was. A failure
  // carries why (GBK), for a message to the user.
  Result<void> Open(const std::filesystem::path& path, std::string_view password);
  void Close();
  bool IsOpen() const;

  // Changes whenever the connection opens, closes or stores a change, so that a reader keeping
  // rows in memory knows when to read them again.
  std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

  // Runs one query (GBK text) and gives all its rows as GBK texts (NULL as the empty text),
  // read in one go: no reopening by another thread can cut it short. `generation` gets the
  // generation the rows belong to, also when the query fails.
  bool Query(std::string_view sqlGbk, std::vector<std::vector<std::string>>& rows,
             std::uint64_t* generation = nullptr);

 private:
  friend class RecordSet;
  void Changed() { generation_.fetch_add(1, std::memory_order_acq_rel); }

  mutable std::mutex mutex_;
  sqlite::Database db_;
  std::filesystem::path path_;
  std::atomic<std::uint64_t> generation_{1};
  // Counts opens and closes; a record set opened in an earlier session is closed with it.
  std::atomic<std::uint64_t> session_{0};
};

// How a record set is opened.
enum OpenKind : int {
  kOpenQuery = 1,  // the text is a query (SELECT ...); the set can be read only
  kOpenTable = 2,  // the text is a table name; the whole table, open for changes
};

enum DeleteMode : int {
  kDeleteCurrent = 1,  // the current record, stored at once
  kDeleteAll = 3,      // every record of the table (sets opened by table name)
};

// A static snapshot of a query or a table, read by position. Belongs to one thread at a time.
class RecordSet {
 public:
  RecordSet() = default;
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  // Binds the set to a connection; fails while the connection is closed.
  bool Attach(Connection& connection);
  // Opens the set (closing it first when open). The first record is current.
  bool Open(std::string_view text, int kind);
  // Closes the set; a change not yet stored is dropped.
  void Close();
  bool IsOpen() const;

  // Records in the set; 0 when not open.
  int RecordCount() const;
  // Moving stores a pending change first, as the component does; the move fails if that fails.
  bool MoveFirst();
  // Steps to the next record; past the last one there is no current record.
  bool MoveNext();
  // Makes record n (0-based from the first) current; out of range leaves no current record.
  bool Move(int n);

  // The value at 0-based column position as text (NULL reads as the empty text). False with
  // an empty value when there is no current record or no such column.
  bool Read(int column, std::string& value) const;

  // Appends an empty record and makes it current; stored by Update().
  bool AddNew();
  // Sets a column of the current record; stored by Update().
  bool Write(int column, std::string_view value);
  // Stores the current record's pending change; true when nothing is pending. On failure the
  // record returns to what is stored (an added record is dropped).
  bool Update();
  // kDeleteCurrent or kDeleteAll; any other mode fails.
  bool Delete(int mode);

  // Why the last operation that failed did (a full disk, a read-only or damaged file, …).
  Error LastError() const { return DatabaseError(lastCode_); }

 private:
  struct Record {
    std::int64_t rowid = 0;
    std::vector<sqlite::Cell> cells;  // GBK
  };
  enum class Pending { kNone, kAdding, kEditing };

  bool Usable() const;
  // Under the connection lock: the connection still holds the file the set was opened on.
  bool SameSession() const { return session_ == connection_->session_.load(std::memory_order_acquire); }
  bool HasCurrent() const { return !currentDeleted_ && pos_ < records_.size(); }
  bool Load();  // (re)reads the whole set; caller holds the connection lock
  bool Failed(int code) {
    lastCode_ = code;
    return false;
  }
  // The database's own code for a statement that failed (caller holds the connection lock).
  bool FailedStatement();
  bool StorePending();
  void DropPending();

  Connection* connection_ = nullptr;
  bool open_ = false;
  std::uint64_t session_ = 0;
  bool table_ = false;
  std::string source_;  // the query (UTF-8) or the stored table name
  std::vector<std::string> columns_;
  std::vector<Record> records_;
  std::size_t pos_ = 0;
  bool currentDeleted_ = false;  // the current record was just deleted; MoveNext reaches its follower
  Pending pending_ = Pending::kNone;
  std::vector<bool> written_;
  Record backup_;
  int lastCode_ = 0;
};

}  // namespace nw::db
