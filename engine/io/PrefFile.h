#pragma once
// One SQLite connection to a preference store file, for the preference store's own use: opening
// it for writing (a missing file is created complete or not at all), reading a file that cannot
// be opened for writing by whatever way its disk allows, and the writes. Every failure says
// whether the file is damaged (SQLite reports it so, or it holds something that is not a store:
// it may be moved aside) or only unavailable right now (full disk, read-only folder or file,
// locked by another process, failing reads or writes: the file must be kept as it is).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefFile {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Rows = std::unordered_map<std::string, Value>;

    enum class Outcome { Ok, Damaged, Unavailable };
    struct Result {
        Outcome outcome = Outcome::Ok;
        std::string reason;
        bool ok() const { return outcome == Outcome::Ok; }
    };

    // How long a write waits for another process's lock (a second copy of the game) before it
    // fails; a retry of writes that failed already waits less, not to stall a frame.
    static constexpr int kBusyTimeoutMs = 1000;
    static constexpr int kRetryBusyTimeoutMs = 50;

    PrefFile();
    ~PrefFile();
    PrefFile(const PrefFile&) = delete;
    PrefFile& operator=(const PrefFile&) = delete;

    // Opens the file for writing and reads every row into `rows`. A missing file is created;
    // `created` tells. The connection stays open on success, and is read-only (`writable()`
    // false) when the file or its disk is. Locks of other processes are waited for up to
    // `busyTimeoutMs`.
    Result open(const std::string& path, Rows& rows, bool& created,
                int busyTimeoutMs = kBusyTimeoutMs);
    // Reads the rows of a file that cannot be opened for writing, each way in turn: with the
    // write-ahead log's index in memory (a disk without room for it), read-only, and as an
    // unchanging file (a folder where not even the index can be made). Never writes and never
    // calls a file damaged: what a read-only view shows may be a stale picture of a sound file.
    // `stale` is set when the write-ahead log could not be read, so the latest changes may be
    // missing.
    static Result read(const std::string& path, Rows& rows, bool& stale);

    bool isOpen() const { return db_ != nullptr; }
    bool writable() const { return db_ && writable_; }
    void close();
    void setBusyTimeout(int milliseconds);

    // Each committed on its own.
    Result put(const std::string& key, const Value& value);
    Result remove(const std::string& key);
    Result removeAll();
    // Several changes in one transaction: all of them land or none does.
    Result begin();
    Result commit();
    void rollback();

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    Result step(sqlite3_stmt* stmt);
    Result prepareStatements();

    Db db_;
    Stmt upsert_;
    Stmt deleteOne_;
    Stmt deleteEvery_;
    bool writable_ = false;
};

}  // namespace eng
