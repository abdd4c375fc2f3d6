// The preference store facing damaged, foreign, unreadable and unwritable files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/io/SaveFailureNotice.h"
#include "io/ChildProcess.h"
#include "io/StoreFiles.h"
#include "io/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::PrefStore;
using iotest::Privileges;
using iotest::runInChild;
using iotest::TempDir;

// Puts files in front of the preference store that it cannot use, read or write, and checks that
// no user data is lost. Damaged or foreign files must be moved aside unchanged and replaced by a
// fresh store, while permission problems and a full disk must leave the file in place and keep
// changes in memory until saveNow() succeeds. The bad files and the permission problems are tables
// of cases, each with a function that sets up the trouble and a text the log must contain. Tests
// that change privileges or process limits run in a child, so the other tests are not affected.
void makeSqlite(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<std::string> asideFiles(const TempDir& dir, const std::string& name) {
    return iotest::asideFiles(dir.path(), name);
}

// The store must work normally after it started fresh: values written now survive.
void expectWorkingStore(PrefStore& store, const std::string& path) {
    // An empty path would mean the store runs in memory, so this shows it is backed by the file.
    EXPECT_EQ(store.path(), path);
    store.setInt("Launched", 1);
    store.close();
    // Closing and reopening drops what was held in memory, so the value below has to come from the
    // file.
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("Launched"), 1);
}

// One kind of unusable file: make creates it at the given path, and reason is a piece of text that
// the log must contain after open().
struct BadFileCase {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;
};

const std::vector<BadFileCase>& badFileCases() {
    static const std::vector<BadFileCase> cases = {
        {"random bytes",
         [](const std::string& path) {
             // The fixed seed gives the same 8192 bytes on every run, so a failure can be
             // repeated.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             iotest::writeFile(path, bytes);
         },
         "not a database"},
        {"database of another program",
         [](const std::string& path) {
             // This is a valid SQLite file, so it must be turned down for its contents and not for
             // its format. The table and its row have to survive in the file moved aside.
             makeSqlite(path,
                        "CREATE TABLE users (id INTEGER, name TEXT);"
                        "INSERT INTO users VALUES (1, 'ann');");
         },
         "unrelated schema"},
        {"marked as ours but without the table",
         [](const std::string& path) {
             // The application id is what separates this case from the one before: with it, an
             // unexpected table is reported as a wrong schema and not as an unrelated one.
             makeSqlite(path, "PRAGMA application_id=1413959762; CREATE TABLE other (x);");
         },
         "wrong schema"},
        {"zero-length file", [](const std::string& path) { iotest::writeFile(path, ""); }, "empty"},
        {"directory in its place",
         [](const std::string& path) {
             // The folder is not empty, so removing it or replacing it with a file would lose the
             // inner file that the test looks for afterwards.
             fs::create_directories(path + "/inner");
             iotest::writeFile(path + "/inner/file", "keep me");
         },
         "directory"},
        {"truncated store",
         [](const std::string& path) {
             // 3000 values spread over many database pages. Cutting the file in half keeps its
             // header and loses later pages, so it still looks like SQLite but is reported as
             // malformed.
             iotest::makeStore(path, 3000);
             fs::resize_file(path, fs::file_size(path) / 2);
         },
         "malformed"},
    };
    return cases;
}

TEST(PrefStoreRecovery, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    for (const auto& c : badFileCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(dir.ok());
        std::string path = dir / "prefs.sqlite";
        c.make(path);
        bool wasDirectory = fs::is_directory(path);
        // Read before open(), which moves the file away and puts a new store at the same path.
        std::string original = wasDirectory ? "" : iotest::readFile(path);

        LogCapture log;
        PrefStore store;
        EXPECT_TRUE(store.open(path));
        EXPECT_TRUE(log.contains(path)) << "the log names the file";
        EXPECT_TRUE(log.contains(c.reason)) << "the log gives the reason";
        // The truncated store once held this key, so finding it here would mean that old data
        // leaked into the fresh store.
        EXPECT_FALSE(store.hasKey("Easy-1-1"));

        auto aside = asideFiles(dir, "prefs.sqlite");
        // Has to stop the test on failure, because aside[0] is used below.
        ASSERT_EQ(aside.size(), 1u);
        if (wasDirectory)
            EXPECT_EQ(iotest::readFile(aside[0] + "/inner/file"), "keep me");
        else
            EXPECT_TRUE(iotest::readFile(aside[0]) == original) << "the bad file is kept unchanged";
        expectWorkingStore(store, path);
    }
}

TEST(PrefStoreRecovery, RepeatedDamageKeepsEveryMovedAsideFile) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string path = dir / "prefs.sqlite";
    // Both rounds damage the same path, so the second file moved aside must get a name that does
    // not replace the first.
    for (const char* bytes : {"first damaged file", "second damaged file"}) {
        iotest::writeFile(path, std::string(bytes) + std::string(600, '#'));
        PrefStore store;
        EXPECT_TRUE(store.open(path));
    }
    auto aside = asideFiles(dir, "prefs.sqlite");
    ASSERT_EQ(aside.size(), 2u);
    // Joining the two files makes the checks independent of the order in which they are listed.
    std::string both = iotest::readFile(aside[0]) + iotest::readFile(aside[1]);
    EXPECT_NE(both.find("first damaged file"), std::string::npos);
    EXPECT_NE(both.find("second damaged file"), std::string::npos);
}

TEST(PrefStoreRecovery, StoreThatCannotBeCreatedRunsInMemory) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // A plain file stands where the path needs a folder. Unlike a permission, this stops root as
    // well, so no child process is needed.
    iotest::writeFile(dir / "plain-file", "not a folder");
    std::string path = dir / "plain-file/prefs.sqlite";

    LogCapture log;
    PrefStore store;
    EXPECT_FALSE(store.open(path));
    EXPECT_TRUE(log.contains(path));
    EXPECT_TRUE(log.contains("in memory only"));
    EXPECT_EQ(store.path(), "");
    store.setInt("Launched", 1);
    store.setString("recentMode", "Easy");
    EXPECT_EQ(store.getInt("Launched"), 1);
    EXPECT_EQ(store.getString("recentMode"), "Easy");
    EXPECT_EQ(log.count("in memory only"), 1) << "writes do not repeat the notice";
}

// File permissions bind only an unprivileged process, so these run as "nobody" when the
// tests run as root. None of them is damage: the file stays as it is, what can be read is
// shown, and every change is saved once the permissions are given back.
struct PermissionCase {
    const char* name;
    bool soundStore;  // a sound store is there (else nothing, or a damaged file)
    bool damagedFile;
    // Takes both the folder and the file, because some cases restrict one and some the other.
    std::function<void(const TempDir&, const std::string& path)> restrict;
    // Also the expected result of open(): it returns true if the stored values could be loaded,
    // even when nothing can be written.
    bool readsOldValues;  // the stored values are shown meanwhile
    const char* logged;
};

// Mode 0 blocks reading and writing, and 0444 still allows reading. A folder with 0555 can be
// entered and listed, but nothing in it can be created or renamed, so a sound store there is
// readable while a damaged file cannot be moved aside.
const std::vector<PermissionCase>& permissionCases() {
    static const std::vector<PermissionCase> cases = {
        {"unreadable file", true, false,
         [](const TempDir&, const std::string& path) { ::chmod(path.c_str(), 0); }, false,
         "Permission denied"},
        {"read-only file", true, false,
         [](const TempDir&, const std::string& path) { ::chmod(path.c_str(), 0444); }, true,
         "read-only"},
        {"read-only folder holding a sound store", true, false,
         [](const TempDir& dir, const std::string&) { ::chmod(dir.path().c_str(), 0555); }, true,
         "without writing"},
        {"read-only folder, no file yet", false, false,
         [](const TempDir& dir, const std::string&) { ::chmod(dir.path().c_str(), 0555); }, false,
         "cannot create"},
        {"read-only folder holding a damaged file", false, true,
         [](const TempDir& dir, const std::string&) { ::chmod(dir.path().c_str(), 0555); }, false,
         "could not move"},
    };
    return cases;
}

TEST(PrefStoreRecovery, PermissionProblemsKeepTheFileAndSaveOnceTheyAreGone) {
    for (const auto& c : permissionCases()) {
        SCOPED_TRACE(c.name);
        int status = runInChild(
            [&c] {
                // Made inside the child, so the folder belongs to the user the child runs as;
                // chmod would fail on a folder owned by someone else.
                TempDir dir;
                ASSERT_TRUE(dir.ok());
                std::string path = dir / "prefs.sqlite";
                if (c.soundStore) iotest::makeStore(path, 3);
                if (c.damagedFile) iotest::writeFile(path, std::string(4096, '?'));
                // Must precede the restriction, since the unreadable file could not be read
                // afterwards.
                std::string before = iotest::storeBytes(path);
                c.restrict(dir, path);

                // Drops process-wide state left by earlier tests, so that the notice checked below
                // stems from this store.
                eng::Instances::resetAll();
                LogCapture log;
                PrefStore store;
                EXPECT_EQ(store.open(path), c.readsOldValues);
                EXPECT_EQ(store.hasKey("Easy-1-1"), c.readsOldValues);
                store.setInt("Launched", 1);
                EXPECT_EQ(store.getInt("Launched"), 1) << "the value is kept meanwhile";
                EXPECT_TRUE(store.hasUnsavedChanges());
                EXPECT_TRUE(log.contains(path));
                EXPECT_TRUE(log.contains(c.logged)) << "expected \"" << c.logged << "\"";
                EXPECT_TRUE(eng::SaveFailureNotice::reported()) << "the player is told";
                EXPECT_TRUE(asideFiles(dir, "prefs.sqlite").empty());

                ::chmod(dir.path().c_str(), 0700);
                ::chmod(path.c_str(), 0600);
                // Compared after the permissions are back, as the file may have been unreadable,
                // and before saveNow(), which changes it.
                EXPECT_TRUE(iotest::storeBytes(path) == before) << "the file is left as it was";
                EXPECT_TRUE(store.saveNow());
                store.close();
                EXPECT_EQ(asideFiles(dir, "prefs.sqlite").size(), c.damagedFile ? 1u : 0u)
                    << "only the damaged file is moved aside, once it can be";

                PrefStore again;
                EXPECT_TRUE(again.open(path));
                EXPECT_EQ(again.getInt("Launched"), 1) << "the change made meanwhile is saved";
                if (c.soundStore) {
                    // The saved change must join the old values and not replace them, even in the
                    // unreadable case, where they could not be loaded at first.
                    EXPECT_EQ(again.getInt("Easy-1-1"), 1);
                }
                eng::Instances::resetAll();
            },
            Privileges::DropRoot);
        EXPECT_EQ(status, 0);
    }
}

// A process limit on file size makes writes fail the way a full disk does (EFBIG is reported as
// SQLITE_FULL).
TEST(PrefStoreRecovery, FullDiskKeepsEveryWriteAndSavesItOnceThereIsRoom) {
    // The file size limit and the ignored signal apply to the whole process, so they are set in a
    // child.
    int status = runInChild(
        [] {
            TempDir dir;
            ASSERT_TRUE(dir.ok());
            std::string path = dir / "prefs.sqlite";
            LogCapture log;
            PrefStore store;
            ASSERT_TRUE(store.open(path));
            store.setInt("Easy-1-1", 1);

            // Files may grow only a little from here: a big value no longer fits.
            signal(SIGXFSZ, SIG_IGN);
            rlimit unlimited{};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
            // The limit applies to each file on its own. The write-ahead log grows with each
            // write, so it gets its present size plus 65536 bytes; the 2 MiB value below is 32
            // times that margin.
            rlim_t room = static_cast<rlim_t>(fs::file_size(path + "-wal")) + 64 * 1024;
            // Just the soft limit is lowered. The hard limit stays as it was, so the process may
            // raise the soft one again later.
            rlimit limit{room, unlimited.rlim_max};
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
            std::string big(2 * 1024 * 1024, 'x');
            store.setString("big", big);
            store.setString("bigger", big + big);
            // A small change after two that failed: it must be kept as well and must not add a
            // second log line.
            store.setInt("Easy-1-2", 0);
            EXPECT_EQ(store.getString("big"), big) << "the mirror keeps the value";
            EXPECT_EQ(log.count("could not save"), 1) << "logged once";
            EXPECT_TRUE(log.contains(path));
            EXPECT_TRUE(store.hasUnsavedChanges());

            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
            EXPECT_TRUE(store.saveNow());
            EXPECT_TRUE(log.contains("works again"));
            store.close();

            PrefStore again;
            ASSERT_TRUE(again.open(path));
            EXPECT_EQ(again.getInt("Easy-1-1"), 1);
            // The stored value is 0, so the default of -1 is needed to tell it from a missing key.
            EXPECT_EQ(again.getInt("Easy-1-2", -1), 0);
            EXPECT_EQ(again.getString("big"), big);
            EXPECT_EQ(again.getString("bigger"), big + big);
        },
        Privileges::Keep);
    EXPECT_EQ(status, 0);
}

}  // namespace
