#pragma once
// The key-value preference store: an SQLite file mirrored in memory.
//
// Reads come from the in-memory mirror only. Every write updates the mirror and is committed to
// the file before the call returns (WAL journal, synchronous=NORMAL: a write that has returned
// survives the process being killed; the last writes may be lost on power failure, never the
// file's consistency). A store that was never opened, or whose file could not be opened or
// created, keeps its values in memory for this run only. Nothing here throws; every file
// problem is logged with the path and the reason.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefStore {
public:
    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens (or creates) the store file, replacing whatever this store held before. A file that
    // is not a readable store is moved aside to "<file>.corrupt-<timestamp>" and a fresh one is
    // started. Returns false when the store ends up in memory only.
    bool open(const std::string& filePath);
    // Closes the file and forgets every value. Writes are already committed, so nothing is lost.
    void close();

    // Reads give the default when the key is absent or holds a value of another type.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, std::string def = "") const;

    // A key holds one value: writing it with another type replaces the old value.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // The file backing the store; empty while it lives in memory only.
    std::string path() const;

    // The process-wide store the game uses. Until someone opens it, it lives in memory only.
    static PrefStore& instance();
    // Closes and forgets the process-wide store (between tests); Instances::resetAll does it
    // too. References to it go stale.
    static void resetInstance();

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    enum class OpenResult { Ok, Unusable, InUse };
    enum class Access { ReadWrite, ReadOnly, Immutable };

    void closeLocked();
    // Opens the file and loads it into the mirror; on failure fills `reason`.
    OpenResult tryOpen(const std::string& filePath, std::string& reason);
    bool openFile(const std::string& filePath, Access access, std::string& reason);
    bool loadRows(std::string& reason);
    void write(const std::string& key, Value value);
    // Runs one prepared statement as its own transaction; logs a failure.
    void commit(sqlite3_stmt* stmt, const std::string& what);
    void noteMemoryOnly();

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Value> values_;
    Db db_;
    Stmt upsert_;
    Stmt deleteOne_;
    Stmt deleteEvery_;
    std::string path_;
    bool memoryNoticeGiven_ = false;
    int failedWrites_ = 0;
};

}  // namespace eng
