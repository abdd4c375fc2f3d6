#pragma once
// The key-value preference store: an SQLite file mirrored in memory.
//
// Reads come from the in-memory mirror only. Every write updates the mirror and is committed to
// the file before the call returns (WAL journal, synchronous=NORMAL: a write that has returned
// survives the process being killed; the last writes may be lost on power failure, never the
// file's consistency).
//
// A file that cannot be written right now (a full disk, a read-only folder or file, a file
// locked by another process, failing reads or writes) is kept as it is: its values are read by
// whatever way still works, every change is kept in the mirror, and the changes not yet saved
// are written, all in one transaction, once the file can be written again (tried at the next
// write after a back-off, by `pump` and at `close`). Only a file SQLite reports damaged, or one
// that is not a store at all, is moved aside to "<file>.corrupt-<timestamp>" for a fresh one.
// The first change of a run that cannot be saved is reported to SaveFailureNotice, which tells
// the player. A store that was never opened keeps its values in memory for this run only.
// Nothing here throws; every file problem is logged with the path and the reason.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/io/PrefFile.h"

namespace eng {

class PrefStore {
public:
    // Seconds on a steady clock; the back-off between attempts to save is measured with it.
    using Clock = std::function<double()>;

    PrefStore();
    explicit PrefStore(Clock clock);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens (or creates) the store file, replacing whatever this store held before. Returns
    // true when the store's values come from the file, even one that cannot be written now;
    // false when there was nothing to read (no file, and none could be made yet, or none that
    // can be read now), and the store starts empty.
    bool open(const std::string& filePath);
    // Tries once more to save what is not saved yet, then closes the file and forgets every
    // value.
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
    // True while some change is kept in memory only, waiting for the file to be writable.
    bool hasUnsavedChanges() const;
    // Saves the waiting changes now, whatever the back-off says. True when nothing is left
    // waiting.
    bool saveNow();
    // Saves the waiting changes once the back-off since the last failed attempt has passed.
    // Costs next to nothing when nothing waits; the frame loop calls it every frame.
    void retryWhenDue();

    // The process-wide store the game uses. Until someone opens it, it lives in memory only.
    static PrefStore& instance();
    // `retryWhenDue` on the process-wide store, if there is one.
    static void pump();
    // Closes and forgets the process-wide store (between tests); Instances::resetAll does it
    // too. References to it go stale.
    static void resetInstance();

private:
    using Value = PrefFile::Value;

    void closeLocked();
    // Opens the file for writing (moving a damaged one aside) and brings its rows into the
    // mirror under the changes still waiting; true when it can be written, else says why.
    bool connect(std::string& reason);
    // The file's rows become the mirror, under the changes the file has not seen yet.
    void adopt(PrefFile::Rows rows);
    // Reads the file some other way for a store whose file cannot be opened for writing.
    void readWithoutWriting();
    void write(const std::string& key, Value value);
    void remember(const std::string& key);
    void rememberAll();
    bool hasPendingLocked() const { return clearPending_ || !pending_.empty(); }
    // Writes every waiting change in one transaction.
    bool flushLocked();
    void attemptIfDueLocked();
    void saveFailed(const std::string& reason);
    void noteMemoryOnly();

    mutable std::mutex mutex_;
    Clock clock_;
    std::unordered_map<std::string, Value> values_;
    PrefFile file_;
    // The file this store saves to (empty when never opened) and whether its values are in the
    // mirror.
    std::string target_;
    bool backed_ = false;
    // The changes not yet in the file: the keys in the order first changed (the mirror holds
    // their value, or their absence) and, before them, whether every key was deleted.
    std::vector<std::string> pending_;
    std::unordered_set<std::string> pendingSet_;
    bool clearPending_ = false;
    // Set while the file cannot be written; read without the lock by the per-frame pump.
    std::atomic<bool> blocked_{false};
    double nextAttempt_ = 0;
    double backoff_ = 0;
    int failedAttempts_ = 0;
    // A damaged file that could not be moved aside yet (a read-only folder).
    bool damagedInPlace_ = false;
    bool memoryNoticeGiven_ = false;
};

}  // namespace eng
