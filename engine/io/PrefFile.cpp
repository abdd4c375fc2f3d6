#include "engine/io/PrefFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Outcome = PrefFile::Outcome;
using Result = PrefFile::Result;

// Marks a file as ours, so a database of some other program is never taken for a store.
constexpr int kApplicationId = 0x54475052;
constexpr int kSchemaVersion = 1;

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// The schema and the marks of a store, made in one transaction.
std::string setupTransaction() {
    return "BEGIN IMMEDIATE; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
           "NULL, value) WITHOUT ROWID; PRAGMA application_id=" +
           std::to_string(kApplicationId) +
           "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
}

std::string errorText(sqlite3* db) {
    if (!db) return "out of memory";
    std::string text = sqlite3_errmsg(db);
    int sys = sqlite3_system_errno(db);
    if (sys != 0) text += std::string(" (") + std::strerror(sys) + ")";
    return text;
}

Result damaged(std::string reason) { return {Outcome::Damaged, std::move(reason)}; }
Result unavailable(std::string reason) { return {Outcome::Unavailable, std::move(reason)}; }

// Only SQLite's own verdict makes a file damaged; a full disk, a failing read, a lock or a
// permission says nothing about what the file holds.
Result failure(sqlite3* db, const std::string& prefix = "") {
    int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
    std::string reason = prefix + errorText(db);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return damaged(reason);
    return unavailable(reason);
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

std::string fileUri(const std::string& path, const char* query) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    for (unsigned char c : (ec ? fs::path(path) : absolute).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Runs a statement that returns at most one row; gives the first column as text.
bool queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    } else if (rc == SQLITE_DONE) {
        out.clear();
    }
    sqlite3_finalize(raw);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// What stands at the path before SQLite is asked: a folder or a device is not a store, and an
// empty file is one that was cut short (a store file is never empty).
Result checkEntry(const std::string& path, bool& exists) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    exists = fs::exists(status);
    if (ec && status.type() != fs::file_type::not_found)
        return unavailable("cannot look at the file: " + ec.message());
    if (!exists) return {};
    if (fs::is_directory(status)) return damaged("it is a directory");
    if (!fs::is_regular_file(status)) return damaged("it is not a regular file");
    if (sizeOf(path) == 0) return damaged("the file is empty (truncated)");
    return {};
}

// The first reads of a file show whether it is a store: a foreign or damaged file shows here.
// `blank` is set for a database with nothing in it yet, which may become a store.
Result checkStore(sqlite3* db, bool& blank) {
    std::string objects, appId, check;
    if (!queryText(db, "SELECT count(*) FROM sqlite_master", objects) ||
        !queryText(db, "PRAGMA application_id", appId))
        return failure(db);
    blank = objects == "0" && appId == "0";
    if (blank) return {};
    if (appId != std::to_string(kApplicationId))
        return damaged("not a preference store (a database with an unrelated schema)");
    if (!queryText(db, "PRAGMA quick_check", check)) return failure(db);
    if (check != "ok") return damaged("the file is damaged: " + check);
    return {};
}

Result loadRows(sqlite3* db, PrefFile::Rows& rows, const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr) !=
        SQLITE_OK) {
        // Without the table the file is ours only in name; a failing read is something else.
        if ((sqlite3_errcode(db) & 0xff) == SQLITE_ERROR)
            return damaged("wrong schema: " + errorText(db));
        return failure(db);
    }
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
        int type = sqlite3_column_int(raw, 1);
        int storage = sqlite3_column_type(raw, 2);
        if (type == kInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(raw, 2);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                rows.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
                continue;
            }
        } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            rows.insert_or_assign(std::move(key),
                                  static_cast<float>(sqlite3_column_double(raw, 2)));
            continue;
        } else if (type == kFloat && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            rows.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (type == kString && storage == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            rows.insert_or_assign(
                std::move(key),
                std::string(text, static_cast<size_t>(sqlite3_column_bytes(raw, 2))));
            continue;
        }
        Log::warning("PrefStore: " + path + " ignores the unreadable value of key \"" + key + "\"");
    }
    Result result = rc == SQLITE_DONE ? Result{} : failure(db);
    sqlite3_finalize(raw);
    if (!result.ok()) rows.clear();
    return result;
}

void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// A store file is made beside its place under a name of its own and put in place once it is
// complete, so a failed creation (a full disk) never leaves an empty or half-made store behind.
Result createStore(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) parent = ".";
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (::access(parent.c_str(), W_OK | X_OK) != 0) {
        int error = errno;
        return unavailable("cannot write in the folder " + parent.string() + " (" +
                           std::strerror(error) + ")");
    }
    std::string draft = path + ".new-" + std::to_string(::getpid());
    auto discardDraft = [&draft] {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) removeQuietly(draft + suffix);
    };
    discardDraft();

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(draft.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Result result;
    std::string mode;
    if (rc != SQLITE_OK) {
        result = unavailable(errorText(db));
    } else {
        sqlite3_extended_result_codes(db, 1);
        if (!exec(db, setupTransaction().c_str()) ||
            !queryText(db, "PRAGMA journal_mode=WAL", mode))
            result = unavailable(errorText(db));
        else if (mode != "wal")
            result =
                unavailable("the new file could not switch to WAL (journal mode " + mode + ")");
    }
    sqlite3_close_v2(db);
    // Closing folds the log into the file; a log left behind means the file is not complete.
    if (result.ok() && (sizeOf(draft + "-wal") > 0 || sizeOf(draft) == 0))
        result = unavailable("the new file could not be completed");
    if (result.ok()) {
        // A link never replaces a store another process put in place meanwhile; where links
        // are not supported (some file systems, the browser's) a rename does the same.
        if (::link(draft.c_str(), path.c_str()) != 0) {
            int error = errno;
            // EEXIST: another process put its store in place meanwhile, and that one is used.
            if (error != EEXIST && !pathExists(path) &&
                std::rename(draft.c_str(), path.c_str()) != 0) {
                error = errno;
                result = unavailable(std::string("cannot put the new file in place (") +
                                     std::strerror(error) + ")");
            }
        }
    }
    discardDraft();
    if (!result.ok()) return result;
    // The new name must outlive a power cut as the writes into the file do.
    int dir = ::open(parent.c_str(), O_RDONLY);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return {};
}

// A connection that could only read made the log ("-wal", empty) and its index ("-shm") with the
// permissions the file had then. Once the file may be written again they must be writable too,
// or every write fails; permissions change nothing of what they hold.
void matchSideFilePermissions(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0 || ::access(path.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path + suffix;
        struct stat st {};
        if (::stat(side.c_str(), &st) != 0 || st.st_uid != ::geteuid() ||
            ::access(side.c_str(), W_OK) == 0)
            continue;
        (void)::chmod(side.c_str(), file.st_mode & 0777);
    }
}

enum class ReadWay { LogIndexInMemory, ReadOnly, Unchanging };

Result readOneWay(const std::string& path, ReadWay way, PrefFile::Rows& rows) {
    sqlite3* raw = nullptr;
    int rc;
    if (way == ReadWay::Unchanging)
        rc = sqlite3_open_v2(fileUri(path, "immutable=1").c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    else
        rc = sqlite3_open_v2(
            path.c_str(), &raw,
            way == ReadWay::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) return failure(raw);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, PrefFile::kRetryBusyTimeoutMs);
    // Closing must not fold the log into the file: this connection only reads.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // With exclusive locking the log's index lives in this process's memory instead of in a
    // file beside the store, which a full disk has no room for.
    if (way == ReadWay::LogIndexInMemory && !exec(raw, "PRAGMA locking_mode=EXCLUSIVE"))
        return failure(raw);
    bool blank = false;
    Result result = checkStore(raw, blank);
    if (result.ok() && !blank) result = loadRows(raw, rows, path);
    return result;
}

}  // namespace

void PrefFile::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefFile::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

PrefFile::PrefFile() = default;
PrefFile::~PrefFile() { close(); }

void PrefFile::close() {
    upsert_.reset();
    deleteOne_.reset();
    deleteEvery_.reset();
    db_.reset();
    writable_ = false;
}

void PrefFile::setBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_.get(), milliseconds);
}

PrefFile::Result PrefFile::open(const std::string& path, Rows& rows, bool& created,
                                int busyTimeoutMs) {
    close();
    rows.clear();
    created = false;
    bool exists = false;
    Result result = checkEntry(path, exists);
    if (!result.ok()) return result;
    if (!exists) {
        result = createStore(path);
        if (!result.ok()) return result;
        created = true;
    }

    matchSideFilePermissions(path);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        result = failure(raw);
        close();
        return result;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    writable_ = sqlite3_db_readonly(raw, "main") == 0;

    // Only reads until the file has proved to be a sound store: a file that is moved aside
    // keeps the bytes it had.
    bool blank = false;
    result = checkStore(raw, blank);
    if (result.ok() && blank) {
        // A database with nothing in it yet (made by hand, or by an older build) becomes the
        // store.
        if (!writable_)
            result = unavailable("the file holds no store yet and is read-only");
        else if (!exec(raw, setupTransaction().c_str()))
            result = failure(raw);
    }
    if (result.ok()) result = loadRows(raw, rows, path);
    if (result.ok() && writable_) {
        std::string mode;
        if (!queryText(raw, "PRAGMA journal_mode=WAL", mode)) {
            result = failure(raw);
        } else if (mode != "wal") {
            Log::warning("PrefStore: " + path + " could not switch to WAL (journal mode " + mode +
                         ")");
        }
    }
    if (result.ok() && !exec(raw, "PRAGMA synchronous=NORMAL")) result = failure(raw);
    if (result.ok()) result = prepareStatements();
    if (!result.ok()) {
        rows.clear();
        close();
    }
    return result;
}

PrefFile::Result PrefFile::read(const std::string& path, Rows& rows, bool& stale) {
    stale = false;
    bool exists = false;
    Result entry = checkEntry(path, exists);
    if (!exists) return unavailable("there is no file");
    if (!entry.ok()) return unavailable(entry.reason);
    std::string reasons;
    for (ReadWay way : {ReadWay::LogIndexInMemory, ReadWay::ReadOnly, ReadWay::Unchanging}) {
        rows.clear();
        Result result = readOneWay(path, way, rows);
        if (result.ok()) {
            stale = way == ReadWay::Unchanging && sizeOf(path + "-wal") > 0;
            return result;
        }
        reasons += (reasons.empty() ? "" : "; ") + result.reason;
    }
    rows.clear();
    return unavailable(reasons);
}

PrefFile::Result PrefFile::prepareStatements() {
    auto prepare = [this](const char* sql, Stmt& out) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK)
            return false;
        out.reset(stmt);
        return true;
    };
    if (!prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", deleteOne_) ||
        !prepare("DELETE FROM prefs", deleteEvery_))
        return failure(db_.get());
    return {};
}

// Outside an explicit transaction SQLite commits each statement on its own, so the change is
// in the write-ahead log by the time step returns.
PrefFile::Result PrefFile::step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    Result result = rc == SQLITE_DONE ? Result{} : failure(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

PrefFile::Result PrefFile::put(const std::string& key, const Value& value) {
    if (!writable()) return unavailable("the file is open for reading only");
    sqlite3_stmt* stmt = upsert_.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::visit(
        [stmt](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_int(stmt, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_int(stmt, 2, kFloat);
                sqlite3_bind_double(stmt, 3, static_cast<double>(v));
            } else {
                sqlite3_bind_int(stmt, 2, kString);
                sqlite3_bind_text(stmt, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            }
        },
        value);
    return step(stmt);
}

PrefFile::Result PrefFile::remove(const std::string& key) {
    if (!writable()) return unavailable("the file is open for reading only");
    sqlite3_bind_text(deleteOne_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return step(deleteOne_.get());
}

PrefFile::Result PrefFile::removeAll() {
    if (!writable()) return unavailable("the file is open for reading only");
    return step(deleteEvery_.get());
}

PrefFile::Result PrefFile::begin() {
    if (!writable()) return unavailable("the file is open for reading only");
    return exec(db_.get(), "BEGIN IMMEDIATE") ? Result{} : failure(db_.get());
}

PrefFile::Result PrefFile::commit() {
    if (exec(db_.get(), "COMMIT")) return {};
    Result result = failure(db_.get());
    rollback();
    return result;
}

void PrefFile::rollback() {
    if (db_ && !sqlite3_get_autocommit(db_.get())) exec(db_.get(), "ROLLBACK");
}

}  // namespace eng
