/*
 * Stands between SQLite and its unix file layer. Calls pass through to the real layer, but
 * writing, syncing, opening, deleting and access checks also consult one shared state and may fail
 * on purpose. Installing registers the layer and clears that state; arming picks a fault and
 * restarts the write count. Opening gives SQLite a file that carries the method table built here,
 * so later calls on it come back through this code. The count is shared by all files opened
 * through the layer, journals included.
 */
#include "tests/helpers/fault_vfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace tess::testing {
namespace {

struct State {
  FaultVfs::Fault fault = FaultVfs::Fault::None;
  int at = 1;
  int writes = 0;
  // Set by injected failures only, and kept until the next Arm.
  int lastErrno = 0;
};
State state;
// Null until the first Install, which takes that as the sign that nothing is registered yet.
sqlite3_vfs* real = nullptr;
// SQLite keeps the pointer it is given at registration, so this needs static storage.
sqlite3_vfs layer;

// Our file: the real file's bytes follow it.
struct File {
  // Must stay the first member: SQLite passes back a pointer to it, and Of casts that to the whole
  // File.
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int Close(sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return Of(f)->real()->pMethods->xRead(Of(f)->real(), p, n, off); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
  ++state.writes;
  // The fault is not a single miss: armed with n = 3, writes 1 and 2 go through, and the third and
  // every later one fail until the next Arm.
  const bool due = state.writes >= state.at;
  if (due && state.fault == FaultVfs::Fault::DiskFullAtWrite) {
    state.lastErrno = ENOSPC;
    return SQLITE_FULL;
  }
  // A 4096-byte page leaves its first 2048 bytes in the file. The inner result is dropped because
  // the caller gets SQLITE_FULL either way.
  if (due && state.fault == FaultVfs::Fault::ShortWriteAtWrite) {
    // Half the bytes land, then the disk is full: what a short write() leaves.
    Of(f)->real()->pMethods->xWrite(Of(f)->real(), p, n / 2, off);
    state.lastErrno = ENOSPC;
    return SQLITE_FULL;
  }
  return Of(f)->real()->pMethods->xWrite(Of(f)->real(), p, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size); }
int Sync(sqlite3_file* f, int flags) {
  // Fails the sync that would follow write n - 1: with n = 3 syncs fail once two writes are
  // counted, with n = 1 at once.
  if (state.fault == FaultVfs::Fault::FsyncFails && state.writes >= state.at - 1) {
    state.lastErrno = EIO;
    return SQLITE_IOERR_FSYNC;
  }
  return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size); }
int Lock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xLock(Of(f)->real(), level); }
int Unlock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg); }
int SectorSize(sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); }
int DeviceCharacteristics(sqlite3_file* f) { return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real()); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Of(f)->real()->pMethods->xShmBarrier(Of(f)->real()); }
int ShmUnmap(sqlite3_file* f, int del) { return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) { return Of(f)->real()->pMethods->xFetch(Of(f)->real(), off, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return Of(f)->real()->pMethods->xUnfetch(Of(f)->real(), off, p); }

// The entries must follow the member order of sqlite3_io_methods. Version 3 promises the
// shared-memory and fetch calls, so the real file has to provide them as well.
const sqlite3_io_methods kMethods = {3,        Close,   Read,       Write,     Truncate, Sync, FileSize, Lock,
                                     Unlock,   CheckReservedLock,   FileControl,         SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
  // real open has succeeded.
  file->base.pMethods = nullptr;
  if (state.fault == FaultVfs::Fault::ReadOnly && (flags & (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))) {
    // The main database, opened with READWRITE and CREATE, falls through and is downgraded; a
    // journal or WAL with the same two flags is refused.
    if (!(flags & SQLITE_OPEN_READWRITE) || (flags & SQLITE_OPEN_CREATE && !(flags & SQLITE_OPEN_MAIN_DB))) {
      state.lastErrno = EROFS;
      return SQLITE_CANTOPEN;
    }
    // A read-only file system opens files for reading only.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int rc = real->xOpen(real, name, file->real(), flags, outFlags);
  if (rc == SQLITE_OK && file->real()->pMethods) file->base.pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (state.fault == FaultVfs::Fault::ReadOnly) return SQLITE_IOERR_DELETE;
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  int rc = real->xAccess(real, name, flags, out);
  // Only the question about write access is overruled; whether a file exists is still answered
  // truthfully.
  if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && state.fault == FaultVfs::Fault::ReadOnly) *out = 0;
  return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return real->xDlSym(real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) {
  if (state.lastErrno && n > 0) std::strncpy(out, std::strerror(state.lastErrno), static_cast<size_t>(n - 1));
  return state.lastErrno;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

void FaultVfs::Install() {
  if (!real) {
    real = sqlite3_vfs_find("unix");
    // The size covers File plus the real layer's own file, since SQLite allocates both as one
    // block.
    layer = {2,           static_cast<int>(sizeof(File)) + real->szOsFile,
             real->mxPathname, nullptr, "tess-faults", nullptr, Open, Delete, Access, FullPathname, DlOpen, DlError,
             DlSym,       DlClose, Randomness, Sleep, CurrentTime, GetLastError, CurrentTimeInt64,
             nullptr,     nullptr, nullptr};
    sqlite3_vfs_register(&layer, 1);
  }
  Disarm();
}

void FaultVfs::Arm(Fault fault, int n) {
  state.fault = fault;
  // Anything below 1 counts as 1, the very next write.
  state.at = n < 1 ? 1 : n;
  state.writes = 0;
  state.lastErrno = 0;
}

int FaultVfs::Writes() { return state.writes; }

}  // namespace tess::testing
