#pragma once
// A disk that fills up when a test says so: a SQLite file layer over the default one whose writes
// fail as a full disk's do (SQLITE_FULL) while Fill() holds. While it lives it is SQLite's default,
// so every database the code under test opens meanwhile goes through it; databases opened before
// keep the layer they had.
namespace nw::test {

class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // From now on every write and every growth of a file fails; reads still work.
  void Fill();
  // Room again.
  void Free();
};

}  // namespace nw::test
