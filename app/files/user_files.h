#pragma once
// Where the program's files live. The shipped database is read-only data: data/ beside the
// executable in a build, <prefix>/share/nameworkbench when installed. The user's copy of it
// (favourites in table mz) and setsoft.ini live in the user's own folders, which the GUI layer
// takes from the desktop's standard places; NW_DATA_DIR puts both in one folder instead (tests,
// portable use). The user's database is made on first run by copying the shipped one, and is
// merged into a newer shipped one when the program brings a newer schema.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/system_reason.h"
#include "text/result.h"

namespace nw::app {

// The schema version of the database a build ships (PRAGMA user_version of data.dll).
int ShippedSchemaVersion(const std::filesystem::path& database);

struct UserFilePlaces {
  std::filesystem::path shippedDir;  // holds the shipped data.dll
  std::filesystem::path dataDir;     // the user's data.dll goes here
  std::filesystem::path configDir;   // the user's setsoft.ini goes here
};

// NW_DATA_DIR when set and not empty: shipped, data and config all as `places` says, except the
// user's two folders both become NW_DATA_DIR.
UserFilePlaces ApplyDataDirOverride(UserFilePlaces places);

struct UserFiles {
  std::filesystem::path database;  // the user's data.dll
  std::filesystem::path settings;  // the user's setsoft.ini
  // What the program can still run with but the user must be told (GBK): a settings file or
  // database that can be read but not written, or settings that cannot be read.
  std::vector<std::string> warnings;
  // One of the warnings says the settings will not be saved this time.
  bool settingsUnwritable = false;
};

// Why a file operation failed, in words for the user (UTF-8): from errno (SystemReason), from a
// SQLite result code.
std::string DatabaseReason(int sqliteCode);

// Makes the user's folders and an empty settings file, copies the shipped database when the user has none
// (or an empty file), and merges the user's favourites into the shipped database when that one's schema
// version is newer. The user's old file is kept beside the new one as data.dll.v<old version>. The user's
// database is opened read-write first, so a write a crash cut short is rolled back, and checked whole; a
// damaged or unreadable file is an error that names it and leaves it as it is. Errors are in Chinese.
Result<UserFiles> PrepareUserFiles(const UserFilePlaces& places);

// Builds `to` from the shipped database `shipped` plus every mz row of `user` whose name the
// shipped table does not hold, in the user's order. `to` is written whole or not at all.
Result<void> MergeFavourites(const std::filesystem::path& user, const std::filesystem::path& shipped,
                             const std::filesystem::path& to);

// An export writes a temporary beside the file the user chose (".<name>.<tag>.tmp") and renames
// it over that file; a kill in between leaves the temporary. Each export is noted in the user's
// data folder while it runs, and PrepareUserFiles removes the temporaries such a note names.
void NoteExportStarted(const std::filesystem::path& dataDir, const std::filesystem::path& target);
void NoteExportEnded(const std::filesystem::path& dataDir, const std::filesystem::path& target);
// The temporaries removed.
int RemoveStaleExportTemporaries(const std::filesystem::path& dataDir);

}  // namespace nw::app
