#pragma once
// An SQLite VFS that wraps the default one ("unix") and, on request, fails file operations the
// way a sick disk or another process would, as SQLite's own tests do. While it lives it is the
// default VFS, so every connection the preference store opens goes through it.
namespace iotest {

enum class DiskFault {
    None,
    Full,         // writes fail with SQLITE_FULL; the log's index file cannot grow
    ReadError,    // reads fail with SQLITE_IOERR_READ
    WriteError,   // writes and truncations fail with an I/O error
    SyncError,    // fsync fails with SQLITE_IOERR_FSYNC
    ReadOnly,     // files open read-only, new files cannot be made, nor the log's index
    WriteLocked,  // another process holds the write lock: writing is busy, reading works
    Locked,       // another process holds every lock: even reading is busy
};

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Fails the next `times` operations the fault applies to, or every one until `clear` when
    // `times` is negative.
    void inject(DiskFault fault, int times = -1);
    void clear();
    // Operations made to fail since the last `inject`.
    int failures() const;
};

}  // namespace iotest
