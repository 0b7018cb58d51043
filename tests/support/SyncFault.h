#pragma once
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <csignal>
#include <functional>

namespace reliability {

// Becomes SQLite's default file layer while it lives and watches every durable write (xSync, the
// fsync of a commit or a checkpoint): counted, then handed to `afterSync` with its number (from 1)
// once the real sync has returned. `afterSync` may kill the process there, or answer an error code
// that SQLite then sees as the sync's failure. Open stores before it is made keep the plain layer.
class SyncFault {
 public:
  using AfterSync = std::function<int(int syncNumber)>;

  explicit SyncFault(AfterSync afterSync) {
    Instance() = this;
    afterSync_ = std::move(afterSync);
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "sync_fault";
    vfs_.xOpen = &SyncFault::Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~SyncFault() {
    sqlite3_vfs_register(real_, 1);
    sqlite3_vfs_unregister(&vfs_);
    Instance() = nullptr;
  }
  SyncFault(const SyncFault&) = delete;
  SyncFault& operator=(const SyncFault&) = delete;

  int Syncs() const { return syncs_.load(); }

  // The sync of a process that dies right after its write reached the disk.
  static int KillAfter(int number, int syncNumber) {
    if (syncNumber == number) std::raise(SIGKILL);
    return SQLITE_OK;
  }

 private:
  static SyncFault*& Instance() {
    static SyncFault* instance = nullptr;
    return instance;
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    SyncFault* self = Instance();
    const int rc = self->real_->xOpen(self->real_, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    // The plain layer has one method table per kind of file (the database locks, its WAL does not):
    // each is copied once with its sync replaced.
    for (Table& table : self->tables_) {
      if (!table.real) {
        table.real = file->pMethods;
        table.wrapped = *file->pMethods;
        table.wrapped.xSync = &SyncFault::Sync;
      }
      if (table.real == file->pMethods) {
        file->pMethods = &table.wrapped;
        break;
      }
    }
    return rc;
  }

  static int Sync(sqlite3_file* file, int flags) {
    SyncFault* self = Instance();
    int (*realSync)(sqlite3_file*, int) = nullptr;
    for (const Table& table : self->tables_)
      if (file->pMethods == &table.wrapped) realSync = table.real->xSync;
    const int rc = realSync(file, flags);
    if (rc != SQLITE_OK) return rc;
    return self->afterSync_(++self->syncs_);
  }

  AfterSync afterSync_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  struct Table {
    const sqlite3_io_methods* real = nullptr;
    sqlite3_io_methods wrapped{};
  };
  std::array<Table, 4> tables_{};
  std::atomic<int> syncs_{0};
};

}  // namespace reliability
