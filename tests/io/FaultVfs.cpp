/*
 * Puts a layer between SQLite and the "unix" VFS, so that a chosen kind of file operation returns
 * an error code instead of reaching the disk. SQLite calls faultOpen, which opens the real file in
 * the second half of the same allocation and installs kMethods; later calls on that file come in
 * through that table, may consult the current fault, and otherwise go on to the real file. One
 * process-wide FaultState links the two sides: FaultVfs sets it, and fire() spends and counts the
 * failures. A FaultVfs must exist before a connection is opened for that connection to pass
 * through here.
 */
#include "io/FaultVfs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace iotest {
namespace {

struct FaultState {
    sqlite3_vfs* real = nullptr;
    DiskFault fault = DiskFault::None;
    // Failures left to hand out; a negative number is never counted down, so the fault lasts until
    // it is cleared.
    int times = 0;
    int failures = 0;
};

FaultState& state() {
    static FaultState s;
    return s;
}

// True when this operation is to fail: the current fault is `kind` and has failures left.
bool fire(DiskFault kind) {
    // With ReadError and times 1, the first read brings times to 0, sets the fault to None, counts
    // one failure and returns true; the second read finds None and goes through. With times -1
    // only the count changes.
    FaultState& s = state();
    if (s.fault != kind || s.times == 0) return false;
    if (s.times > 0 && --s.times == 0) s.fault = DiskFault::None;
    ++s.failures;
    return true;
}

// Looks without spending or counting a failure, for callers that must check more before they know
// the operation is one to fail.
bool active(DiskFault kind) { return state().fault == kind && state().times != 0; }

// Our file handle, followed in the same allocation by the real VFS's.
struct FaultFile {
    // Must stay the first member: SQLite only knows the sqlite3_file pointer, and the casts in
    // this file turn it back into a FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
    // Borrowed from SQLite, which keeps the name given to xOpen valid until the file is closed.
    const char* name;
};

// Rounds the header up to a multiple of 16 so the real handle behind it is aligned. A 24-byte
// FaultFile gives (24 + 15) / 16 * 16 = 32.
constexpr size_t kRealOffset = (sizeof(FaultFile) + 15) / 16 * 16;

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

// A missing file gives -1, which keeps it apart from an empty one with size 0.
off_t sizeOfFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

int faultClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }

int faultRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    if (fire(DiskFault::ReadError)) return SQLITE_IOERR_READ;
    return realOf(f)->pMethods->xRead(realOf(f), buf, amount, offset);
}

int faultWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    if (fire(DiskFault::Full)) return SQLITE_FULL;
    if (fire(DiskFault::WriteError)) return SQLITE_IOERR_WRITE;
    return realOf(f)->pMethods->xWrite(realOf(f), buf, amount, offset);
}

int faultTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (fire(DiskFault::WriteError)) return SQLITE_IOERR_TRUNCATE;
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}

int faultSync(sqlite3_file* f, int flags) {
    if (fire(DiskFault::SyncError)) return SQLITE_IOERR_FSYNC;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}

int faultFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}

int faultLock(sqlite3_file* f, int level) {
    if (fire(DiskFault::Locked)) return SQLITE_BUSY;
    // Shared locks are below RESERVED and pass, so reading still works under WriteLocked. The
    // level is tested first, so a shared lock spends no failure.
    if (level >= SQLITE_LOCK_RESERVED && fire(DiskFault::WriteLocked)) return SQLITE_BUSY;
    return realOf(f)->pMethods->xLock(realOf(f), level);
}

int faultUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}

int faultCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}

int faultFileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}

int faultSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }

int faultDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// The log's index ("-shm") is a file of its own that the real VFS grows and maps itself.
int faultShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    // Only growth fails when the disk is full. With 32768-byte pages, page 1 needs (1 + 1) * 32768
    // = 65536 bytes: an index of 32768 bytes fails, one of 65536 is mapped as usual. fire() comes
    // last in the condition, so a call that needs no room is not counted.
    std::string shm = std::string(reinterpret_cast<FaultFile*>(f)->name) + "-shm";
    if (active(DiskFault::Full) && extend &&
        sizeOfFile(shm) < static_cast<off_t>(page + 1) * pageSize && fire(DiskFault::Full))
        return SQLITE_IOERR_SHMSIZE;
    // In a read-only folder a missing index cannot be made (one that is there can be read).
    if (active(DiskFault::ReadOnly) && sizeOfFile(shm) < 0 && fire(DiskFault::ReadOnly))
        return SQLITE_READONLY_CANTINIT;
    return realOf(f)->pMethods->xShmMap(realOf(f), page, pageSize, extend, out);
}

int faultShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (fire(DiskFault::Locked)) return SQLITE_BUSY;
    // Offset 0 is the log's write lock.
    if ((flags & SQLITE_SHM_EXCLUSIVE) && offset == 0 && fire(DiskFault::WriteLocked))
        return SQLITE_BUSY;
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}

void faultShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }

int faultShmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

// Version 2: no memory-mapped reads, so every read goes through faultRead.
const sqlite3_io_methods kMethods = {
    2,
    faultClose,
    faultRead,
    faultWrite,
    faultTruncate,
    faultSync,
    faultFileSize,
    faultLock,
    faultUnlock,
    faultCheckReservedLock,
    faultFileControl,
    faultSectorSize,
    faultDeviceCharacteristics,
    faultShmMap,
    faultShmLock,
    faultShmBarrier,
    faultShmUnmap,
    nullptr,
    nullptr,
};

int faultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultFile*>(file);
    // SQLite calls xClose after a failed open only if pMethods is set, so it stays null on the
    // early return below.
    ours->base.pMethods = nullptr;
    ours->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    // SQLite passes a null name for temporary files; the empty string lets faultShmMap build a
    // std::string from it.
    ours->name = name ? name : "";
    if (name && (flags & SQLITE_OPEN_READWRITE) && active(DiskFault::ReadOnly)) {
        // What exists opens read-only, as on a read-only disk; nothing new can be made.
        if (::access(name, F_OK) != 0) {
            // Called for its effect on the counters, since the refusal itself is already decided.
            fire(DiskFault::ReadOnly);
            return SQLITE_CANTOPEN;
        }
        fire(DiskFault::ReadOnly);
        // CREATE and EXCLUSIVE go along with READWRITE, because they make no sense for a file
        // opened read-only.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE)) |
                SQLITE_OPEN_READONLY;
    }
    sqlite3_vfs* real = state().real;
    int rc = real->xOpen(real, name, ours->real, flags, outFlags);
    // Follows the real handle and not rc: if the real open left methods behind, SQLite will call
    // xClose and faultClose must pass it on. Without them there is nothing to forward to.
    if (ours->real->pMethods) ours->base.pMethods = &kMethods;
    return rc;
}

// Like the other forwards below, hands over the real VFS in place of ours, since its functions
// expect their own sqlite3_vfs.
int faultDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return state().real->xDelete(state().real, name, syncDir);
}
int faultAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().real->xAccess(state().real, name, flags, out);
}
int faultFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state().real->xFullPathname(state().real, name, size, out);
}
void* faultDlOpen(sqlite3_vfs*, const char* name) {
    return state().real->xDlOpen(state().real, name);
}
void faultDlError(sqlite3_vfs*, int size, char* out) {
    state().real->xDlError(state().real, size, out);
}
void (*faultDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return state().real->xDlSym(state().real, handle, symbol);
}
void faultDlClose(sqlite3_vfs*, void* handle) { state().real->xDlClose(state().real, handle); }
int faultRandomness(sqlite3_vfs*, int size, char* out) {
    return state().real->xRandomness(state().real, size, out);
}
// Waiting for a lock that a fault holds would only slow the tests down.
int faultSleep(sqlite3_vfs*, int microseconds) {
    // Reports the whole wait as done without sleeping, so busy retries run through at once. A
    // fault whose failures are used up is None again, and sleeping is real again.
    if (state().fault != DiskFault::None) return microseconds;
    return state().real->xSleep(state().real, microseconds);
}
int faultCurrentTime(sqlite3_vfs*, double* out) {
    return state().real->xCurrentTime(state().real, out);
}
int faultGetLastError(sqlite3_vfs*, int size, char* out) {
    return state().real->xGetLastError(state().real, size, out);
}
int faultCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return state().real->xCurrentTimeInt64(state().real, out);
}

sqlite3_vfs& faultVfs() {
    static sqlite3_vfs vfs = [] {
        // Initialising the library registers its built-in VFSs, so "unix" can be found on the next
        // line.
        sqlite3_initialize();
        sqlite3_vfs* real = sqlite3_vfs_find("unix");
        state().real = real;
        sqlite3_vfs v{};
        // Version 2 is what makes SQLite look at xCurrentTimeInt64.
        v.iVersion = 2;
        // SQLite allocates this many bytes for each open file: our rounded header plus all the
        // real VFS asks for. Too small a number would let the real handle run past the allocation.
        v.szOsFile = static_cast<int>(kRealOffset) + real->szOsFile;
        v.mxPathname = real->mxPathname;
        v.zName = "fault";
        v.xOpen = faultOpen;
        v.xDelete = faultDelete;
        v.xAccess = faultAccess;
        v.xFullPathname = faultFullPathname;
        v.xDlOpen = faultDlOpen;
        v.xDlError = faultDlError;
        v.xDlSym = faultDlSym;
        v.xDlClose = faultDlClose;
        v.xRandomness = faultRandomness;
        v.xSleep = faultSleep;
        v.xCurrentTime = faultCurrentTime;
        v.xGetLastError = faultGetLastError;
        v.xCurrentTimeInt64 = faultCurrentTimeInt64;
        return v;
    }();
    return vfs;
}

}  // namespace

FaultVfs::FaultVfs() {
    clear();
    // The 1 makes it the default VFS, used by connections that name none.
    sqlite3_vfs_register(&faultVfs(), 1);
}

FaultVfs::~FaultVfs() {
    clear();
    // Only the registration ends; the static struct stays, so a later FaultVfs can register it
    // again.
    sqlite3_vfs_unregister(&faultVfs());
}

void FaultVfs::inject(DiskFault fault, int times) {
    state().fault = fault;
    state().times = times;
    state().failures = 0;
}

// Leaves the count alone, so failures() can still be read after the fault is lifted.
void FaultVfs::clear() { state().fault = DiskFault::None; }

int FaultVfs::failures() const { return state().failures; }

}  // namespace iotest
