/*
 * Keeps preferences in a map in memory, backed by a PrefFile, and answers reads from the map
 * alone. A change goes into the map first and, while the file takes writes, straight on to the
 * file as a commit of its own. When a write fails, the connection is closed, the key is queued and
 * the store is blocked. From then on changes queue up until the backoff has passed; then a later
 * change or pump() reopens the file, merges its rows under the queue and writes the queue in one
 * transaction. The Locked methods, and helpers such as connect and adopt, rely on the caller
 * holding mutex_.
 */
#include "engine/io/PrefStore.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/SaveFailureNotice.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// After a failed attempt to save, the next waits this long, doubling up to the longest: a full
// disk is not asked again every frame, and space that comes back is used within half a minute.
constexpr double kFirstBackoffSeconds = 1;
constexpr double kLongestBackoffSeconds = 30;

// A steady clock, so setting the system time neither shortens nor stretches a backoff.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Looks at the link itself, so a dangling symlink counts as present. A failed lookup counts as
// absent.
bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Moves the file (and its write-ahead log) out of the way so a fresh store can take its place,
// keeping the old bytes for anyone who wants to recover them.
bool moveAside(const std::string& path, bool logFailure) {
    std::string target = path + ".corrupt-" + timestamp();
    // The timestamp counts whole seconds, so a second move within one second would hit the same
    // name; it gets "-2", the next "-3".
    for (int n = 2; pathExists(target); ++n)
        target = path + ".corrupt-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        if (logFailure)
            Log::error("PrefStore: could not move " + path + " aside to " + target + ": " +
                       ec.message());
        return false;
    }
    Log::warning("PrefStore: moved the unusable preference file " + path + " to " + target);
    bool ok = true;
    // The side files take the new name plus their own suffix, because SQLite finds a log by the
    // name of its database; the moved copy stays complete.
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

}  // namespace

PrefStore::PrefStore() : PrefStore(steadySeconds) {}

// An empty clock falls back to the steady one, so clock_ can be called without a check.
PrefStore::PrefStore(Clock clock) : clock_(clock ? std::move(clock) : Clock(steadySeconds)) {}

PrefStore::~PrefStore() {
    std::lock_guard lock(mutex_);
    closeLocked();
}

// True means the file's values are loaded, not that it can be written: a file that could only be
// read also gives true, with the store blocked and retrying.
bool PrefStore::open(const std::string& filePath) {
    std::lock_guard lock(mutex_);
    if (target_.empty() && !values_.empty())
        Log::warning("PrefStore: opening " + filePath + " discards " +
                     std::to_string(values_.size()) + " values that were kept in memory only");
    // Must come before target_ changes, since changes still waiting are flushed to the old target.
    closeLocked();
    target_ = filePath;
    std::string reason;
    if (connect(reason)) return true;
    if (!backed_) readWithoutWriting();
    saveFailed(reason);
    return backed_;
}

// True only with a writable connection and the file's rows merged into the map. A file that opens
// read-only still fills the map and sets backed_, yet gives false, so the caller goes on to
// saveFailed.
bool PrefStore::connect(std::string& reason) {
    bool retry = failedAttempts_ > 0;
    int busyTimeout = retry ? PrefFile::kRetryBusyTimeoutMs : PrefFile::kBusyTimeoutMs;
    PrefFile::Rows rows;
    bool created = false;
    PrefFile::Result result = file_.open(target_, rows, created, busyTimeout);
    if (result.outcome == PrefFile::Outcome::Damaged) {
        if (!retry)
            Log::error("PrefStore: the preference file " + target_ +
                       " is unusable: " + result.reason);
        if (!moveAside(target_, !retry)) {
            reason = "the file is damaged and could not be moved aside";
            damagedInPlace_ = true;
            return false;
        }
        damagedInPlace_ = false;
        // The damaged file is gone from this path, so this open creates a new one.
        result = file_.open(target_, rows, created, busyTimeout);
        if (result.ok()) {
            Log::warning("PrefStore: started a fresh preference file " + target_);
            // What the mirror holds belongs in the fresh file, not just the waiting changes.
            created = true;
        }
    }
    if (!result.ok()) {
        reason = result.reason;
        return false;
    }
    if (created)
        rememberAll();
    else
        adopt(std::move(rows));
    backed_ = true;
    if (!file_.writable()) {
        // With the connection closed, the next flush has to open the file again, which is how a
        // restored write permission gets noticed.
        file_.close();
        reason = "the file is read-only";
        return false;
    }
    return true;
}

void PrefStore::adopt(PrefFile::Rows rows) {
    // The file's values, under the changes it has not seen yet.
    if (clearPending_) rows.clear();
    // A queued key missing from the map stands for a deletion. With a=1, b=2 in the file, a queued
    // as 5 and b queued but erased, the result is a=5 alone.
    for (const std::string& key : pending_) {
        auto it = values_.find(key);
        if (it == values_.end())
            rows.erase(key);
        else
            rows.insert_or_assign(key, it->second);
    }
    values_ = std::move(rows);
}

void PrefStore::readWithoutWriting() {
    // What SQLite called damaged shows nothing read any other way either.
    if (damagedInPlace_) return;
    PrefFile::Rows rows;
    bool stale = false;
    PrefFile::Result result = PrefFile::read(target_, rows, stale);
    if (!result.ok()) {
        // Callers run this before saveFailed raises failedAttempts_, so zero here means the first
        // failure of a run, the only one that logs this line.
        if (pathExists(target_) && failedAttempts_ == 0)
            Log::warning("PrefStore: " + target_ + " cannot be read now either (" + result.reason +
                         "); it is kept as it is");
        return;
    }
    adopt(std::move(rows));
    backed_ = true;
    Log::warning("PrefStore: read " + target_ + " without writing to it" +
                 (stale ? "; its write-ahead log cannot be read, so its latest changes may be "
                          "missing until it can"
                        : ""));
}

// Blocks direct writes and sets the time of the next attempt. Failures in a row wait 1, 2, 4, 8,
// 16 and then 30 seconds, as the doubled 32 is capped; only a successful flush or a close starts
// the row again.
void PrefStore::saveFailed(const std::string& reason) {
    blocked_ = true;
    backoff_ =
        backoff_ <= 0 ? kFirstBackoffSeconds : std::min(backoff_ * 2, kLongestBackoffSeconds);
    nextAttempt_ = clock_() + backoff_;
    // One line for a run of failures; a full disk would otherwise flood the log.
    if (failedAttempts_++ > 0) return;
    if (backed_)
        Log::error("PrefStore: could not save to " + target_ + ": " + reason +
                   "; changes are kept in memory and saved once the file can be written");
    else if (pathExists(target_))
        Log::error("PrefStore: cannot open the preference file " + target_ + ": " + reason +
                   "; the file is kept, and values are kept in memory only until it can be "
                   "written");
    else
        Log::error("PrefStore: cannot create the preference file " + target_ + ": " + reason +
                   "; values are kept in memory only until it can be made");
    SaveFailureNotice::report();
}

// Writes the whole queue or none of it. After a failure the queue stays as it was, so the next
// attempt repeats it in full.
bool PrefStore::flushLocked() {
    std::string reason;
    if (!file_.writable()) {
        if (!connect(reason)) {
            if (!backed_) readWithoutWriting();
            saveFailed(reason);
            return false;
        }
    }
    file_.setBusyTimeout(PrefFile::kRetryBusyTimeoutMs);
    // Counted after connect, which may have queued the entire map for a fresh file.
    size_t changes = pending_.size() + (clearPending_ ? 1 : 0);
    PrefFile::Result result = file_.begin();
    // The clear has to run before the queued keys, or it would delete the values just put.
    if (result.ok() && clearPending_) result = file_.removeAll();
    for (size_t i = 0; i < pending_.size() && result.ok(); ++i) {
        // The value comes from the map at this moment, so a key set three times while blocked is
        // written once, with its last value.
        auto it = values_.find(pending_[i]);
        result = it == values_.end() ? file_.remove(pending_[i]) : file_.put(it->first, it->second);
    }
    if (result.ok()) result = file_.commit();
    if (!result.ok()) {
        // Ends a transaction broken off by a failed put or remove; after a failed begin or commit
        // there is none left open and this does nothing.
        file_.rollback();
        file_.close();
        saveFailed(result.reason);
        return false;
    }
    // Later single writes get the longer wait for another process's lock back.
    file_.setBusyTimeout(PrefFile::kBusyTimeoutMs);
    if (failedAttempts_ > 0)
        Log::info("PrefStore: saving to " + target_ +
                  " works again; waiting changes saved: " + std::to_string(changes) +
                  ", failed attempts before: " + std::to_string(failedAttempts_));
    // Forgotten only now that the commit has succeeded.
    pending_.clear();
    pendingSet_.clear();
    clearPending_ = false;
    failedAttempts_ = 0;
    backoff_ = 0;
    blocked_ = false;
    return true;
}

void PrefStore::attemptIfDueLocked() {
    if (clock_() >= nextAttempt_) flushLocked();
}

void PrefStore::close() {
    std::lock_guard lock(mutex_);
    closeLocked();
}

// Makes one last attempt to save without waiting for the backoff, then resets every field for the
// next open. The flush comes first because it needs target_, the map and the queue.
void PrefStore::closeLocked() {
    if (blocked_ && !target_.empty()) {
        size_t changes = pending_.size() + (clearPending_ ? 1 : 0);
        if (changes > 0 && !flushLocked())
            Log::error("PrefStore: " + std::to_string(changes) + " changes could not be saved to " +
                       target_ + " and are lost");
    }
    file_.close();
    values_.clear();
    target_.clear();
    backed_ = false;
    pending_.clear();
    pendingSet_.clear();
    clearPending_ = false;
    blocked_ = false;
    nextAttempt_ = 0;
    backoff_ = 0;
    failedAttempts_ = 0;
    damagedInPlace_ = false;
    memoryNoticeGiven_ = false;
}

// Types are not converted: a key stored as a float or a string gives def here, just as a missing
// key does. The other getters follow the same rule.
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

// The set keeps a key from being queued twice, the vector keeps the order: changing a, b and a
// again queues a, b.
void PrefStore::remember(const std::string& key) {
    if (pendingSet_.insert(key).second) pending_.push_back(key);
}

void PrefStore::rememberAll() {
    for (const auto& entry : values_) remember(entry.first);
}

// The map is updated before the file is tried, so getters see the new value even when saving
// fails.
void PrefStore::write(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    auto [it, inserted] = values_.insert_or_assign(key, std::move(value));
    if (target_.empty()) {
        noteMemoryOnly();
        return;
    }
    if (!blocked_) {
        PrefFile::Result result = file_.put(it->first, it->second);
        if (result.ok()) return;
        remember(key);
        file_.close();
        saveFailed(result.reason);
        return;
    }
    remember(key);
    // The key is queued first, so an attempt that is due now already includes it.
    attemptIfDueLocked();
}

bool PrefStore::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

void PrefStore::deleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // The missing map entry is what tells a later flush to remove the key instead of putting it.
    values_.erase(key);
    if (target_.empty()) return;
    if (!blocked_) {
        PrefFile::Result result = file_.remove(key);
        if (result.ok()) return;
        remember(key);
        file_.close();
        saveFailed(result.reason);
        return;
    }
    remember(key);
    attemptIfDueLocked();
}

void PrefStore::deleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    if (target_.empty()) return;
    PrefFile::Result result;
    if (!blocked_) {
        result = file_.removeAll();
        if (result.ok()) return;
    }
    // Deleting everything makes every earlier waiting change moot.
    pending_.clear();
    pendingSet_.clear();
    // Keys set after this are queued as usual and written after the clear, so they survive it.
    clearPending_ = true;
    if (!blocked_) {
        file_.close();
        saveFailed(result.reason);
        return;
    }
    attemptIfDueLocked();
}

// Empty until the file's values have been loaded or a new file made, even if open was given a
// path.
std::string PrefStore::path() const {
    std::lock_guard lock(mutex_);
    return backed_ ? target_ : std::string();
}

bool PrefStore::hasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return hasPendingLocked();
}

// Skips the backoff wait, but a failure here still lengthens the next one. True means nothing is
// left waiting.
bool PrefStore::saveNow() {
    std::lock_guard lock(mutex_);
    if (!blocked_ || target_.empty()) return !hasPendingLocked();
    flushLocked();
    return !hasPendingLocked();
}

void PrefStore::retryWhenDue() {
    // Spares the lock on the usual call with nothing to retry. Relaxed order is enough, since
    // blocked_ is checked again under the lock and a stale value only delays the retry to a later
    // call.
    if (!blocked_.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(mutex_);
    if (blocked_ && !target_.empty()) attemptIfDueLocked();
}

void PrefStore::noteMemoryOnly() {
    // One warning until the next close, which resets the flag.
    if (memoryNoticeGiven_) return;
    memoryNoticeGiven_ = true;
    Log::warning(
        "PrefStore: no preference file is open; values are kept in memory only and "
        "will not be saved");
}

namespace {
// Function-local statics are built on first use, so instance() also works while other globals are
// still being set up.
std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<PrefStore>& instancePtr() {
    static std::unique_ptr<PrefStore> p;
    return p;
}
}  // namespace

// Creates the store on first use, with no file open. The reference is good until resetInstance()
// destroys the store.
PrefStore& PrefStore::instance() {
    std::lock_guard lock(instanceMutex());
    auto& p = instancePtr();
    if (!p) {
        p = std::make_unique<PrefStore>();
        Instances::onReset([] { PrefStore::resetInstance(); });
    }
    return *p;
}

void PrefStore::pump() {
    std::lock_guard lock(instanceMutex());
    // Never creates a store. The instance mutex is taken before the store's own, an order other
    // code must keep to avoid a deadlock.
    if (auto& p = instancePtr()) p->retryWhenDue();
}

void PrefStore::resetInstance() {
    std::lock_guard lock(instanceMutex());
    // Runs the destructor, and with it the last attempt to save, while the instance mutex is held.
    instancePtr().reset();
}

}  // namespace eng
