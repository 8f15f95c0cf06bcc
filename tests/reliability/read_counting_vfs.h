/*
 * Registers a copy of the default VFS whose open hands SQLite a wrapper around the real file;
 * calls on the wrapper go on to the real file's methods, and reads of a main database add to one
 * counter on the way. Databases must be closed before the object goes, because an open file keeps
 * a pointer to it. The counter is a plain integer shared by the files opened through the object,
 * with no lock around it.
 */
#pragma once
// A SQLite VFS over the default one that counts the bytes read from database files, made
// the default while the object lives, so that a test sees how much of a file a store reads.
#include <sqlite3.h>

#include <cstring>

namespace md::reliability {

class ReadCountingVfs {
 public:
  ReadCountingVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "read-counting";
    // SQLite allocates this many bytes for a file before it calls xOpen, so the size must cover
    // the wrapper and the real file behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~ReadCountingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering a VFS that is already registered is allowed, and the 1 makes it the default
    // again.
    sqlite3_vfs_register(base_, 1);
  }
  ReadCountingVfs(const ReadCountingVfs&) = delete;
  ReadCountingVfs& operator=(const ReadCountingVfs&) = delete;

  // Counts bytes asked for, added before the read runs, so a short or failed read counts in full.
  // Journals are left out.
  sqlite3_int64 mainBytesRead = 0;

 private:
  // Our file wraps the real one, which lives right after it.
  struct File {
    sqlite3_file base;
    ReadCountingVfs* owner;
    bool main;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<ReadCountingVfs*>(vfs->pAppData);
    File* f = of(file);
    std::memset(f, 0, sizeof(File));
    f->owner = self;
    f->main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // The real open gets base_, not the copy, whose pAppData now points to this object.
    const int rc = self->base_->xOpen(self->base_, name, f->real(), flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper has
    // methods exactly when the real file has them.
    f->base.pMethods = f->real()->pMethods ? &kMethods : nullptr;
    return rc;
  }

  static int close(sqlite3_file* f) { return of(f)->real()->pMethods->xClose(of(f)->real()); }
  static int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    if (of(f)->main) of(f)->owner->mainBytesRead += n;
    return of(f)->real()->pMethods->xRead(of(f)->real(), buf, n, at);
  }
  static int write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    return of(f)->real()->pMethods->xWrite(of(f)->real(), buf, n, at);
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) { return of(f)->real()->pMethods->xTruncate(of(f)->real(), size); }
  static int sync(sqlite3_file* f, int flags) { return of(f)->real()->pMethods->xSync(of(f)->real(), flags); }
  static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return of(f)->real()->pMethods->xFileSize(of(f)->real(), size); }
  static int lock(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xLock(of(f)->real(), level); }
  static int unlock(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), level); }
  static int checkReserved(sqlite3_file* f, int* out) { return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out); }
  static int control(sqlite3_file* f, int op, void* arg) { return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg); }
  static int sectorSize(sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
  static int characteristics(sqlite3_file* f) { return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real()); }

  // Version 1: no shared memory (rollback journal) and no memory mapping, so every read
  // goes through read() above.
  static constexpr sqlite3_io_methods kMethods = {1,      &close,         &read,    &write,        &truncate,
                                                  &sync,  &fileSize,      &lock,    &unlock,       &checkReserved,
                                                  &control, &sectorSize, &characteristics, nullptr, nullptr,
                                                  nullptr, nullptr,       nullptr,  nullptr};

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace md::reliability
