// A file layer for the store's tests that fails on purpose: SQLite's own file layer underneath,
// with a full disk (ENOSPC) or a short write at the n-th write, an I/O error on fsync, or a
// read-only file system. Installed as SQLite's default, so a store opens through it unchanged.
#pragma once

namespace tess::testing {

class FaultVfs {
 public:
  enum class Fault { None, DiskFullAtWrite, ShortWriteAtWrite, FsyncFails, ReadOnly };

  // Puts the layer in as SQLite's default file layer (once) and clears every fault.
  static void Install();
  // From now on: `fault`, counting writes from here (n = 1 is the next write).
  static void Arm(Fault fault, int n = 1);
  static void Disarm() { Arm(Fault::None); }
  // Writes that reached the layer since the last Arm.
  static int Writes();
};

}  // namespace tess::testing
