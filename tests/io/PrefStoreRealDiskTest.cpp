// The preference store on a real disk that is full, and on a real read-only folder (a small
// tmpfs of the test's own, filled up or mounted read-only: that binds root too).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "io/ChildProcess.h"
#include "io/NoticeCounter.h"
#include "io/PrivateMount.h"
#include "io/StoreFiles.h"
#include "io/TempDir.h"

namespace {

using eng::LogCapture;
using eng::PrefStore;
using iotest::TempDir;

// Runs the preference store against a 1 MiB disk that is really full or mounted read-only, then
// gives back the space or the write access. For each starting state, prepare() lays down the file,
// a snapshot of its bytes is taken, the disk is restricted, and play() makes two changes that must
// stay visible even if they cannot reach the file. Once the restriction is lifted, saveNow() on
// the same store has to write them, and expectSaved() reads them back through a second store. All
// of it happens in a child process started by onSmallDisk().
constexpr size_t kDiskBytes = 1 << 20;

// Writes a file until the disk has no room left.
void fillDisk(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::string chunk(4096, 'x');
    // A short write still counts as progress, so the last partial chunk is used up too; the loop
    // ends when write() returns 0 or -1. An empty 1 MiB disk takes at most 256 chunks of 4096
    // bytes.
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
}

enum class Before { CleanStore, KilledRun, NoStore, DamagedFile };

void prepare(const std::string& path, Before before) {
    switch (before) {
        case Before::CleanStore:
            iotest::makeStore(path, 3);
            break;
        case Before::KilledRun:
            iotest::makeStoreOfKilledRun(path, iotest::passed(3));
            break;
        case Before::NoStore:
            break;
        case Before::DamagedFile:
            iotest::writeFile(path, std::string(4096, '?'));
            break;
    }
}

// Tells whether the prepared file holds readable values. The tests use it both as the expected
// result of open() and to choose between 1 and the default -1 for Easy-1-3.
bool hasProgress(Before before) {
    return before == Before::CleanStore || before == Before::KilledRun;
}

void play(PrefStore& store) {
    // The prepared stores hold Easy-1-1 to Easy-1-3, so this key is new and cannot be mistaken for
    // old progress.
    store.setInt("Easy-1-4", 1);
    store.setString("recentMode", "Rotate");
}

void expectSaved(const std::string& path, Before before) {
    PrefStore again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInt("Easy-1-4"), 1);
    EXPECT_EQ(again.getString("recentMode"), "Rotate");
    if (hasProgress(before)) {
        EXPECT_EQ(again.getInt("Easy-1-1"), 1);
        EXPECT_EQ(again.getInt("Easy-1-3"), 1);
    }
}

// GTEST_SKIP returns from the enclosing function, so this has to stand directly in a test body; in
// a helper it would leave just the helper. The reason string is empty when a small disk can be
// mounted.
#define SKIP_WITHOUT_A_SMALL_DISK()                                   \
    if (!iotest::smallDiskUnavailable().empty())                      \
    GTEST_SKIP() << "no disk of the test's own can be mounted here (" \
                 << iotest::smallDiskUnavailable()                    \
                 << "); the fault-injecting VFS cases stand for it"

// Runs `body` in a child with a small disk of its own mounted at `dir`.
void onSmallDisk(const std::function<void(const std::string& dir)>& body) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    int status = iotest::runInChild(
        [&] {
            // The private mounts come first, so that the small disk is mounted inside them. A
            // failed assertion leaves this lambda before body runs; otherwise fillDisk() would
            // fill the disk that holds the temporary folder.
            ASSERT_EQ(iotest::enterPrivateMounts(), "");
            ASSERT_EQ(iotest::mountSmallDisk(dir.path(), kDiskBytes), "");
            body(dir.path());
        },
        iotest::Privileges::Keep);
    EXPECT_EQ(status, 0);
}

const char* nameOf(Before before) {
    switch (before) {
        case Before::CleanStore:
            return "a store closed as usual";
        case Before::KilledRun:
            return "the store of a killed run";
        case Before::NoStore:
            return "no store yet";
        case Before::DamagedFile:
            return "a damaged file";
    }
    // Reached just for a value outside the enumerators; without a default label the compiler can
    // warn when a new one is not handled above.
    return "";
}

TEST(PrefStoreRealDisk, FullDiskKeepsTheStoreShowsTheProgressAndSavesOnceThereIsRoom) {
    SKIP_WITHOUT_A_SMALL_DISK();
    for (Before before : {Before::CleanStore, Before::KilledRun, Before::NoStore}) {
        SCOPED_TRACE(nameOf(before));
        onSmallDisk([before](const std::string& dir) {
            std::string path = dir + "/prefs.sqlite";
            prepare(path, before);
            // Taken before the filler is written, as the reference for the unchanged file.
            std::string bytes = iotest::storeBytes(path);
            fillDisk(dir + "/filler");

            // Created outside the loop, so one count covers both starts: two stores failing in
            // turn must still give a single notice.
            iotest::NoticeCounter notices;
            LogCapture log;
            // Two starts on the full disk: neither moves the store aside nor loses it.
            for (int start = 0; start < 2; ++start) {
                PrefStore store;
                EXPECT_EQ(store.open(path), hasProgress(before));
                EXPECT_EQ(store.getInt("Easy-1-3", -1), hasProgress(before) ? 1 : -1);
                play(store);
                EXPECT_EQ(store.getString("recentMode"), "Rotate");
            }
            // The log a killed run left has room in it that SQLite may write into even now;
            // anything else stays as it was.
            if (before != Before::KilledRun) {
                EXPECT_TRUE(iotest::storeBytes(path) == bytes) << "the file is left as it was";
            }
            EXPECT_TRUE(iotest::asideFiles(dir, "prefs.sqlite").empty());
            if (before == Before::NoStore) {
                EXPECT_EQ(iotest::folderEntries(dir), std::vector<std::string>{"filler"})
                    << "a failed creation leaves nothing behind";
            }
            // The failure may surface as the system's error text or as SQLite's own message,
            // depending on which call meets the full disk first.
            EXPECT_TRUE(log.contains("No space left on device") ||
                        log.contains("database or disk is full"));
            EXPECT_EQ(notices.heard(), 1) << "told once per run";

            PrefStore store;
            // The result is left unchecked because it depends on the starting state, which the
            // loop above has tested: it is false when there is no store yet.
            store.open(path);
            play(store);
            ::unlink((dir + "/filler").c_str());
            // The store is not reopened after the filler is gone, so the values must come from
            // what it kept in memory.
            EXPECT_TRUE(store.saveNow());
            store.close();
            expectSaved(path, before);
            EXPECT_TRUE(iotest::asideFiles(dir, "prefs.sqlite").empty());
        });
    }
}

TEST(PrefStoreRealDisk, ReadOnlyFolderShowsTheProgressAndSavesOnceItIsWritable) {
    SKIP_WITHOUT_A_SMALL_DISK();
    for (Before before :
         {Before::CleanStore, Before::KilledRun, Before::NoStore, Before::DamagedFile}) {
        SCOPED_TRACE(nameOf(before));
        onSmallDisk([before](const std::string& dir) {
            std::string path = dir + "/prefs.sqlite";
            prepare(path, before);
            std::string bytes = iotest::storeBytes(path);
            // The file and its snapshot must exist before this, since nothing can be created on
            // the disk once it is read-only.
            ASSERT_EQ(iotest::remountSmallDisk(dir, true), "");

            iotest::NoticeCounter notices;
            LogCapture log;
            PrefStore store;
            EXPECT_EQ(store.open(path), hasProgress(before));
            EXPECT_EQ(store.getInt("Easy-1-3", -1), hasProgress(before) ? 1 : -1);
            play(store);
            EXPECT_EQ(store.getString("recentMode"), "Rotate");
            EXPECT_TRUE(store.hasUnsavedChanges());
            EXPECT_TRUE(iotest::storeBytes(path) == bytes) << "the file is left as it was";
            EXPECT_TRUE(iotest::asideFiles(dir, "prefs.sqlite").empty());
            EXPECT_TRUE(log.contains(path));
            EXPECT_EQ(notices.heard(), 1);

            ASSERT_EQ(iotest::remountSmallDisk(dir, false), "");
            // For the damaged file this one call has to move the old file aside, create a new
            // store and write the waiting changes.
            EXPECT_TRUE(store.saveNow());
            store.close();
            expectSaved(path, before);
            EXPECT_EQ(iotest::asideFiles(dir, "prefs.sqlite").size(),
                      before == Before::DamagedFile ? 1u : 0u)
                << "only the damaged file is moved aside, once it can be";
        });
    }
}

}  // namespace
