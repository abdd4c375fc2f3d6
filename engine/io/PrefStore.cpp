#include "engine/io/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Marks a file as ours, so a database of some other program is never taken for a store.
constexpr int kApplicationId = 0x54475052;
constexpr int kSchemaVersion = 1;
// Another process writing the same file (a second copy of the game) may hold the write lock.
constexpr int kBusyTimeoutMs = 1000;

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

const char* const kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

std::string errorText(sqlite3* db) {
    if (!db) return "out of memory";
    std::string text = sqlite3_errmsg(db);
    int sys = sqlite3_system_errno(db);
    if (sys != 0) text += std::string(" (") + std::strerror(sys) + ")";
    return text;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Moves the file (and its write-ahead log) out of the way so a fresh store can take its place,
// keeping the old bytes for anyone who wants to recover them.
bool moveAside(const std::string& path) {
    std::string target = path + ".corrupt-" + timestamp();
    for (int n = 2; pathExists(target); ++n)
        target = path + ".corrupt-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Log::error("PrefStore: could not move " + path + " aside to " + target + ": " +
                   ec.message());
        return false;
    }
    Log::warning("PrefStore: moved the unusable preference file " + path + " to " + target);
    bool ok = true;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path + suffix;
        if (!pathExists(side)) continue;
        fs::rename(side, target + suffix, ec);
        if (!ec) continue;
        Log::error("PrefStore: could not move " + side + " aside: " + ec.message());
        // A stale log left beside a fresh store would be replayed into it.
        if (!fs::remove(side, ec) || ec) ok = false;
    }
    return ok;
}

std::string immutableUri(const std::string& path) {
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
    return uri + "?immutable=1";
}

// Runs a statement that returns at most one row; gives the first column as text.
bool queryText(sqlite3* db, const char* sql, std::string& out, std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        reason = errorText(db);
        return false;
    }
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    } else if (rc == SQLITE_DONE) {
        out.clear();
    } else {
        reason = errorText(db);
    }
    sqlite3_finalize(raw);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool exec(sqlite3* db, const char* sql, std::string& reason) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    reason = errorText(db);
    return false;
}

}  // namespace

void PrefStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

PrefStore::PrefStore() = default;

PrefStore::~PrefStore() {
    std::lock_guard lock(mutex_);
    closeLocked();
}

bool PrefStore::open(const std::string& filePath) {
    std::lock_guard lock(mutex_);
    if (!db_ && !values_.empty())
        Log::warning("PrefStore: opening " + filePath + " discards " +
                     std::to_string(values_.size()) + " values that were kept in memory only");
    closeLocked();

    bool existed = pathExists(filePath);
    std::string reason;
    OpenResult result = tryOpen(filePath, reason);
    if (result == OpenResult::Ok) return true;
    closeLocked();

    if (result == OpenResult::InUse) {
        // The file is fine but locked by another process; moving it aside would lose it.
        Log::error("PrefStore: the preference file " + filePath + " is in use: " + reason +
                   "; values are kept in memory only for this run");
    } else if (!existed) {
        Log::error("PrefStore: cannot create the preference file " + filePath + ": " + reason +
                   "; values are kept in memory only for this run");
    } else {
        Log::error("PrefStore: the preference file " + filePath + " is unusable: " + reason);
        if (moveAside(filePath)) {
            if (tryOpen(filePath, reason) == OpenResult::Ok) {
                Log::warning("PrefStore: started a fresh preference file " + filePath);
                return true;
            }
            closeLocked();
            Log::error("PrefStore: cannot create a fresh preference file " + filePath + ": " +
                       reason + "; values are kept in memory only for this run");
        } else {
            Log::error("PrefStore: values are kept in memory only for this run");
        }
    }
    memoryNoticeGiven_ = true;
    return false;
}

PrefStore::OpenResult PrefStore::tryOpen(const std::string& filePath, std::string& reason) {
    path_ = filePath;
    if (openFile(filePath, Access::ReadWrite, reason)) return OpenResult::Ok;
    int code = db_ ? sqlite3_errcode(db_.get()) & 0xff : SQLITE_OK;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return OpenResult::InUse;
    if (code != SQLITE_READONLY) return OpenResult::Unusable;
    // A sound store in a folder we may not write to: read what can be read of it.
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        closeLocked();
        path_ = filePath;
        std::string readOnlyReason;
        if (openFile(filePath, access, readOnlyReason)) {
            if (access == Access::Immutable && pathExists(filePath + "-wal"))
                Log::warning("PrefStore: the write-ahead log of " + filePath +
                             " cannot be read; its latest changes are not shown");
            return OpenResult::Ok;
        }
        reason += "; read-only: " + readOnlyReason;
    }
    return OpenResult::Unusable;
}

bool PrefStore::openFile(const std::string& filePath, Access access, std::string& reason) {
    std::error_code ec;
    auto status = fs::status(filePath, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) {
            reason = "it is a directory";
            return false;
        }
        if (!fs::is_regular_file(status)) {
            reason = "it is not a regular file";
            return false;
        }
        // SQLite would take an empty file for an empty database; a store file is never empty,
        // so this one was truncated and whatever it held is gone.
        if (fs::file_size(filePath, ec) == 0 && !ec) {
            reason = "the file is empty (truncated)";
            return false;
        }
    } else {
        fs::path parent = fs::path(filePath).parent_path();
        if (parent.empty()) parent = ".";
        fs::create_directories(parent, ec);
        if (::access(parent.c_str(), W_OK | X_OK) != 0) {
            int error = errno;
            reason =
                "cannot write in the folder " + parent.string() + " (" + std::strerror(error) + ")";
            return false;
        }
    }

    sqlite3* raw = nullptr;
    int rc;
    if (access == Access::Immutable) {
        // Without write access to the folder SQLite cannot create the log's index, so it only
        // reads a WAL file that it may treat as unchanging; nobody can write it from here.
        rc = sqlite3_open_v2(immutableUri(filePath).c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        rc = sqlite3_open_v2(filePath.c_str(), &raw, flags, nullptr);
    }
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        reason = errorText(raw);
        return false;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // The first read of the file is where a foreign or damaged file shows.
    std::string objects, appId;
    if (!queryText(raw, "SELECT count(*) FROM sqlite_master", objects, reason)) return false;
    if (!queryText(raw, "PRAGMA application_id", appId, reason)) return false;
    bool readOnly = sqlite3_db_readonly(raw, "main") == 1;

    if (objects == "0" && appId == "0") {
        if (readOnly) {
            reason = "the file is empty and read-only";
            return false;
        }
        std::string mode;
        if (!queryText(raw, "PRAGMA journal_mode=WAL", mode, reason)) return false;
        if (!exec(raw, "BEGIN IMMEDIATE", reason)) return false;
        std::string setup = std::string(kCreateSchema) +
                            "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
        if (!exec(raw, setup.c_str(), reason) || !exec(raw, "COMMIT", reason)) {
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    } else if (appId != std::to_string(kApplicationId)) {
        reason = "not a preference store (a database with an unrelated schema)";
        return false;
    }

    // Only reads until the file has proved to be a sound store: a file that is moved aside
    // keeps the bytes it had.
    std::string check;
    if (!queryText(raw, "PRAGMA quick_check", check, reason)) return false;
    if (check != "ok") {
        reason = "the file is damaged: " + check;
        return false;
    }
    if (!loadRows(reason)) return false;

    if (!readOnly) {
        std::string mode;
        if (!queryText(raw, "PRAGMA journal_mode=WAL", mode, reason)) return false;
        if (mode != "wal")
            Log::warning("PrefStore: " + filePath + " could not switch to WAL (journal mode " +
                         mode + ")");
    }
    if (!exec(raw, "PRAGMA synchronous=NORMAL", reason)) return false;

    auto prepare = [&](const char* sql, Stmt& out) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK) {
            reason = errorText(raw);
            return false;
        }
        out.reset(stmt);
        return true;
    };
    if (!prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", deleteOne_) ||
        !prepare("DELETE FROM prefs", deleteEvery_))
        return false;

    if (readOnly)
        Log::warning("PrefStore: " + filePath +
                     " is read-only; changes are kept in memory only for this run");
    return true;
}

bool PrefStore::loadRows(std::string& reason) {
    sqlite3* db = db_.get();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr) !=
        SQLITE_OK) {
        reason = "wrong schema: " + errorText(db);
        return false;
    }
    Stmt stmt(raw);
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
                values_.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
                continue;
            }
        } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values_.insert_or_assign(std::move(key),
                                     static_cast<float>(sqlite3_column_double(raw, 2)));
            continue;
        } else if (type == kFloat && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (type == kString && storage == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            values_.insert_or_assign(
                std::move(key),
                std::string(text, static_cast<size_t>(sqlite3_column_bytes(raw, 2))));
            continue;
        }
        Log::warning("PrefStore: " + path_ + " ignores the unreadable value of key \"" + key +
                     "\"");
    }
    if (rc != SQLITE_DONE) {
        reason = errorText(db);
        values_.clear();
        return false;
    }
    return true;
}

void PrefStore::close() {
    std::lock_guard lock(mutex_);
    closeLocked();
}

void PrefStore::closeLocked() {
    upsert_.reset();
    deleteOne_.reset();
    deleteEvery_.reset();
    db_.reset();
    values_.clear();
    path_.clear();
    memoryNoticeGiven_ = false;
    failedWrites_ = 0;
}

int PrefStore::getInt(const std::string& key, int def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

float PrefStore::getFloat(const std::string& key, float def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::getString(const std::string& key, std::string def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void PrefStore::setInt(const std::string& key, int value) {
    write(key, static_cast<std::int32_t>(value));
}
void PrefStore::setFloat(const std::string& key, float value) { write(key, value); }
void PrefStore::setString(const std::string& key, const std::string& value) { write(key, value); }

void PrefStore::write(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    auto [it, inserted] = values_.insert_or_assign(key, std::move(value));
    if (!db_) {
        noteMemoryOnly();
        return;
    }
    sqlite3_stmt* stmt = upsert_.get();
    const std::string& k = it->first;
    sqlite3_bind_text(stmt, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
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
        it->second);
    commit(stmt, "key \"" + k + "\"");
}

bool PrefStore::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

void PrefStore::deleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
    if (!db_) return;
    sqlite3_bind_text(deleteOne_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    commit(deleteOne_.get(), "the deletion of key \"" + key + "\"");
}

void PrefStore::deleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    if (!db_) return;
    commit(deleteEvery_.get(), "the deletion of every key");
}

std::string PrefStore::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

// Outside an explicit transaction SQLite commits each statement on its own, so the change is
// in the write-ahead log by the time step returns.
void PrefStore::commit(sqlite3_stmt* stmt, const std::string& what) {
    int rc = sqlite3_step(stmt);
    std::string error = rc == SQLITE_DONE ? "" : errorText(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        if (failedWrites_ > 0)
            Log::info("PrefStore: saving to " + path_ + " works again after " +
                      std::to_string(failedWrites_) + " failed writes");
        failedWrites_ = 0;
        return;
    }
    // Log the first failure of a run of them; a full disk would otherwise flood the log.
    if (failedWrites_++ == 0)
        Log::error("PrefStore: could not save " + what + " to " + path_ + ": " + error +
                   "; the change is kept for this run only");
}

void PrefStore::noteMemoryOnly() {
    if (memoryNoticeGiven_) return;
    memoryNoticeGiven_ = true;
    Log::warning(
        "PrefStore: no preference file is open; values are kept in memory only and "
        "will not be saved");
}

namespace {
std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<PrefStore>& instancePtr() {
    static std::unique_ptr<PrefStore> p;
    return p;
}
}  // namespace

PrefStore& PrefStore::instance() {
    std::lock_guard lock(instanceMutex());
    auto& p = instancePtr();
    if (!p) {
        p = std::make_unique<PrefStore>();
        Instances::onReset([] { PrefStore::resetInstance(); });
    }
    return *p;
}

void PrefStore::resetInstance() {
    std::lock_guard lock(instanceMutex());
    instancePtr().reset();
}

}  // namespace eng
