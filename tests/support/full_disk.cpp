#include "tests/support/full_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>

namespace nw::test {
namespace {

std::atomic<bool> full{false};
bool active = false;
// Kept after the layer is gone: a database opened through it still closes through it.
sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;
sqlite3_io_methods methods;

// Our file, and the real layer's file right behind it in the same allocation.
struct File {
  sqlite3_file base;
  sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }
const sqlite3_io_methods& Io(sqlite3_file* f) { return *Inner(f)->pMethods; }

int Close(sqlite3_file* f) { return Io(f).xClose(Inner(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Io(f).xRead(Inner(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  // What the real layer answers for ENOSPC.
  if (full) return SQLITE_FULL;
  return Io(f).xWrite(Inner(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Io(f).xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) { return Io(f).xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Io(f).xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Io(f).xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Io(f).xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Io(f).xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
  // Growing a file ahead of its writes needs room too.
  if (full && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_FULL;
  return Io(f).xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Io(f).xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Io(f).xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  return Io(f).xShmMap(Inner(f), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Io(f).xShmLock(Inner(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Io(f).xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Io(f).xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return Io(f).xFetch(Inner(f), at, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Io(f).xUnfetch(Inner(f), at, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  file->inner->pMethods = nullptr;
  const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
  // SQLite closes a file whose methods are set, also after a failed open.
  file->base.pMethods = file->inner->pMethods ? &methods : nullptr;
  return rc;
}

}  // namespace

FullDisk::FullDisk() {
  if (active) std::abort();  // one at a time
  active = true;
  real = sqlite3_vfs_find(nullptr);
  layer = *real;  // every call but opening goes straight to the real layer
  layer.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  layer.zName = "nw-full-disk";
  layer.pNext = nullptr;
  layer.xOpen = &Open;
  methods = sqlite3_io_methods{};
  methods.iVersion = 3;
  methods.xClose = &Close;
  methods.xRead = &Read;
  methods.xWrite = &Write;
  methods.xTruncate = &Truncate;
  methods.xSync = &Sync;
  methods.xFileSize = &FileSize;
  methods.xLock = &Lock;
  methods.xUnlock = &Unlock;
  methods.xCheckReservedLock = &CheckReservedLock;
  methods.xFileControl = &FileControl;
  methods.xSectorSize = &SectorSize;
  methods.xDeviceCharacteristics = &DeviceCharacteristics;
  methods.xShmMap = &ShmMap;
  methods.xShmLock = &ShmLock;
  methods.xShmBarrier = &ShmBarrier;
  methods.xShmUnmap = &ShmUnmap;
  methods.xFetch = &Fetch;
  methods.xUnfetch = &Unfetch;
  full = false;
  sqlite3_vfs_register(&layer, 1);
}

FullDisk::~FullDisk() {
  sqlite3_vfs_unregister(&layer);
  sqlite3_vfs_register(real, 1);
  active = false;
  full = false;
}

void FullDisk::Fill() { full = true; }
void FullDisk::Free() { full = false; }

}  // namespace nw::test
