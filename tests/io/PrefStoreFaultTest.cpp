// The preference store on a disk that fails: full, failing reads, writes or syncs, read-only,
// locked by another process. The file is kept as it was, the progress stays visible, every
// change waits in memory and lands once the disk works again, and the player is told once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "io/FaultVfs.h"
#include "io/NoticeCounter.h"
#include "io/StoreFiles.h"
#include "io/TempDir.h"

namespace {

using eng::LogCapture;
using eng::PrefStore;
using iotest::DiskFault;
using iotest::FaultVfs;
using iotest::NoticeCounter;
using iotest::TempDir;

constexpr int kStoredKeys = 5;

// A store on a clock the test moves by hand, so the back-off between attempts is exact.
struct ClockedStore {
    double now = 100;
    PrefStore store{[this] { return now; }};
};

// A stretch of play while the disk fails: the same key twice, a deletion of a stored key, a key
// deleted and set again, every type of value.
void play(PrefStore& store) {
    store.setInt("Easy-2-1", 0);
    store.setInt("Easy-2-1", 1);
    store.deleteKey("Hard-1-1");
    store.setString("recentMode", "Rotate");
    store.setInt("promptNum", 2);
    store.deleteKey("promptNum");
    store.setInt("promptNum", 5);
    store.setFloat("countTime", 12.5f);
}

void expectPlayed(const PrefStore& store) {
    EXPECT_EQ(store.getInt("Easy-2-1", -1), 1);
    EXPECT_FALSE(store.hasKey("Hard-1-1"));
    EXPECT_EQ(store.getString("recentMode"), "Rotate");
    EXPECT_EQ(store.getInt("promptNum"), 5);
    EXPECT_EQ(store.getFloat("countTime"), 12.5f);
}

void expectStoredProgress(const PrefStore& store) {
    for (int i = 1; i <= kStoredKeys; ++i)
        EXPECT_EQ(store.getInt("Easy-1-" + std::to_string(i), -1), 1) << "Easy-1-" << i;
}

void makeProgress(const std::string& path, bool killedRun) {
    auto fill = [](PrefStore& store) {
        iotest::passed(kStoredKeys)(store);
        // Stored beside the progress, for `play` to change.
        store.setInt("Hard-1-1", 0);
        store.setString("recentMode", "Easy");
    };
    if (killedRun)
        iotest::makeStoreOfKilledRun(path, fill);
    else
        iotest::makeStore(path, fill);
}

struct FaultCase {
    const char* name;
    DiskFault fault;
    int times;           // operations that fail; -1: every one until the fault clears
    bool atStart;        // the fault is there when the store opens (else it comes while playing)
    bool killedRun;      // the last run was killed: its changes are still in the log
    bool readsFile;      // open() reads the file (else the store starts empty)
    bool progressShown;  // the stored progress is visible while the fault lasts
};

const std::vector<FaultCase>& faultCases() {
    static const std::vector<FaultCase> cases = {
        {"disk full at start", DiskFault::Full, -1, true, false, true, true},
        {"disk full at start after a killed run", DiskFault::Full, -1, true, true, true, true},
        {"disk fills while playing", DiskFault::Full, -1, false, false, true, true},
        {"every write fails from the start", DiskFault::WriteError, -1, true, false, true, true},
        {"writes start failing while playing", DiskFault::WriteError, -1, false, false, true, true},
        {"fsync fails from the start", DiskFault::SyncError, -1, true, false, true, true},
        {"fsync starts failing while playing", DiskFault::SyncError, -1, false, false, true, true},
        {"one read fails at start", DiskFault::ReadError, 1, true, false, true, true},
        {"every read fails", DiskFault::ReadError, -1, true, false, false, false},
        {"read-only at start", DiskFault::ReadOnly, -1, true, false, true, true},
        {"read-only at start after a killed run", DiskFault::ReadOnly, -1, true, true, true, true},
        {"another process holds the write lock", DiskFault::WriteLocked, -1, true, false, true,
         true},
        {"another process takes the write lock while playing", DiskFault::WriteLocked, -1, false,
         false, true, true},
        {"another process holds every lock", DiskFault::Locked, -1, true, false, true, true},
        // Without locks only the file itself can be read, not the log the killed run left.
        {"another process holds every lock after a killed run", DiskFault::Locked, -1, true, true,
         true, false},
    };
    return cases;
}

TEST(PrefStoreFault, FileIsKeptProgressShownAndChangesSavedOnceTheFaultClears) {
    for (const auto& c : faultCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(dir.ok());
        std::string path = dir / "prefs.sqlite";
        FaultVfs vfs;
        makeProgress(path, c.killedRun);
        NoticeCounter notices;
        LogCapture log;
        ClockedStore clocked;
        PrefStore& store = clocked.store;

        std::string before;
        if (c.atStart) {
            before = iotest::storeBytes(path);
            vfs.inject(c.fault, c.times);
            EXPECT_EQ(store.open(path), c.readsFile);
        } else {
            ASSERT_TRUE(store.open(path));
            before = iotest::storeBytes(path);
            vfs.inject(c.fault, c.times);
        }
        play(store);
        expectPlayed(store);
        if (c.progressShown) expectStoredProgress(store);
        EXPECT_GT(vfs.failures(), 0) << "the fault was met";
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_TRUE(iotest::storeBytes(path) == before) << "the file is left as it was";
        EXPECT_TRUE(iotest::asideFiles(dir.path(), "prefs.sqlite").empty());
        EXPECT_TRUE(log.contains(path));

        // Within the back-off nothing is tried; after it the next write or the pump saves.
        vfs.clear();
        clocked.now += 0.5;
        store.retryWhenDue();
        EXPECT_TRUE(store.hasUnsavedChanges()) << "not tried again before the back-off";
        clocked.now += 1;
        store.retryWhenDue();
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_TRUE(log.contains("works again"));
        expectPlayed(store);
        expectStoredProgress(store);
        EXPECT_EQ(notices.heard(), 1) << "the player is told once";
        store.close();

        PrefStore again;
        ASSERT_TRUE(again.open(path));
        expectPlayed(again);
        expectStoredProgress(again);
        EXPECT_TRUE(iotest::asideFiles(dir.path(), "prefs.sqlite").empty());
    }
}

TEST(PrefStoreFault, BackOffGrowsBetweenAttemptsAndTheNextWriteSavesOnceItHasPassed) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string path = dir / "prefs.sqlite";
    FaultVfs vfs;
    NoticeCounter notices;
    ClockedStore clocked;
    PrefStore& store = clocked.store;
    ASSERT_TRUE(store.open(path));
    vfs.inject(DiskFault::Full);

    store.setInt("Easy-1-1", 1);
    int afterFirst = vfs.failures();
    EXPECT_GT(afterFirst, 0);
    store.setInt("Easy-1-2", 1);
    store.retryWhenDue();
    EXPECT_EQ(vfs.failures(), afterFirst) << "the disk is not asked again at once";

    clocked.now += 1.1;
    store.retryWhenDue();
    int afterSecond = vfs.failures();
    EXPECT_GT(afterSecond, afterFirst) << "asked again after a second";
    clocked.now += 1.1;
    store.retryWhenDue();
    EXPECT_EQ(vfs.failures(), afterSecond) << "the back-off has doubled";
    clocked.now += 1;
    store.setInt("Easy-1-3", 1);
    EXPECT_GT(vfs.failures(), afterSecond) << "a write after the back-off tries again";

    vfs.clear();
    clocked.now += 4.1;
    store.setInt("Easy-1-4", 1);
    EXPECT_FALSE(store.hasUnsavedChanges()) << "the write after the back-off saves everything";
    EXPECT_EQ(notices.heard(), 1);
    store.close();
    PrefStore again;
    ASSERT_TRUE(again.open(path));
    for (const char* key : {"Easy-1-1", "Easy-1-2", "Easy-1-3", "Easy-1-4"})
        EXPECT_EQ(again.getInt(key), 1) << key;
}

TEST(PrefStoreFault, DeletingEverythingWhileTheDiskIsFullIsSavedInOrder) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string path = dir / "prefs.sqlite";
    FaultVfs vfs;
    makeProgress(path, false);
    ClockedStore clocked;
    PrefStore& store = clocked.store;
    ASSERT_TRUE(store.open(path));
    vfs.inject(DiskFault::Full);
    store.setInt("before", 1);
    store.deleteAll();
    store.setInt("after", 2);
    EXPECT_FALSE(store.hasKey("Easy-1-1"));
    vfs.clear();
    EXPECT_TRUE(store.saveNow());
    store.close();

    PrefStore again;
    ASSERT_TRUE(again.open(path));
    EXPECT_FALSE(again.hasKey("Easy-1-1"));
    EXPECT_FALSE(again.hasKey("before"));
    EXPECT_EQ(again.getInt("after"), 2);
}

TEST(PrefStoreFault, ClosingSavesWhatIsWaitingWhenTheDiskWorksAgain) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string path = dir / "prefs.sqlite";
    FaultVfs vfs;
    makeProgress(path, false);
    {
        ClockedStore clocked;
        ASSERT_TRUE(clocked.store.open(path));
        vfs.inject(DiskFault::WriteError);
        play(clocked.store);
        EXPECT_TRUE(clocked.store.hasUnsavedChanges());
        vfs.clear();
        // Still within the back-off: only the close saves it.
    }
    PrefStore again;
    ASSERT_TRUE(again.open(path));
    expectPlayed(again);
    expectStoredProgress(again);
}

TEST(PrefStoreFault, StoreThatCannotBeCreatedLeavesNoFileAndIsCreatedOnceThereIsRoom) {
    for (DiskFault fault : {DiskFault::Full, DiskFault::WriteError, DiskFault::ReadOnly}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TempDir dir;
        ASSERT_TRUE(dir.ok());
        std::string path = dir / "prefs.sqlite";
        FaultVfs vfs;
        NoticeCounter notices;
        ClockedStore clocked;
        PrefStore& store = clocked.store;
        vfs.inject(fault);
        EXPECT_FALSE(store.open(path));
        EXPECT_EQ(iotest::folderEntries(dir.path()), std::vector<std::string>())
            << "neither an empty store nor a draft is left behind";
        store.setInt("Launched", 1);
        store.setInt("promptNum", 3);
        EXPECT_EQ(store.getInt("promptNum"), 3);

        vfs.clear();
        clocked.now += 1.5;
        store.retryWhenDue();
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_EQ(store.path(), path);
        EXPECT_EQ(notices.heard(), 1);
        store.close();
        PrefStore again;
        ASSERT_TRUE(again.open(path));
        EXPECT_EQ(again.getInt("Launched"), 1);
        EXPECT_EQ(again.getInt("promptNum"), 3);
        EXPECT_TRUE(iotest::asideFiles(dir.path(), "prefs.sqlite").empty());
    }
}

}  // namespace
