#pragma once
// Store files for the preference store's tests: a store with some progress in it, one left by a
// process killed while it had the file open, and a look at what lies in the store's folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/PrefStore.h"
#include "io/TempDir.h"

namespace iotest {

using StoreFill = std::function<void(eng::PrefStore&)>;

// "Easy-1-1" … "Easy-1-<keys>" passed.
inline StoreFill passed(int keys) {
    return [keys](eng::PrefStore& store) {
        for (int i = 1; i <= keys; ++i) store.setInt("Easy-1-" + std::to_string(i), 1);
    };
}

inline void makeStore(const std::string& path, const StoreFill& fill) {
    eng::PrefStore store;
    ASSERT_TRUE(store.open(path));
    fill(store);
}

inline void makeStore(const std::string& path, int keys) { makeStore(path, passed(keys)); }

// The same, written by a process that ends without closing the file, as a killed one does: the
// changes are still in the write-ahead log, beside the log's index.
inline void makeStoreOfKilledRun(const std::string& path, const StoreFill& fill) {
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        eng::PrefStore store;
        if (!store.open(path)) _exit(2);
        fill(store);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
}

// The store's file and its log, byte for byte (the log's index is left out: SQLite rebuilds
// it at will).
inline std::string storeBytes(const std::string& path) {
    return readFile(path) + "|" + readFile(path + "-wal");
}

inline std::vector<std::string> asideFiles(const std::string& dir, const std::string& name) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string file = entry.path().filename().string();
        if (file.rfind(name + ".corrupt-", 0) == 0 && file.find("-wal") == std::string::npos &&
            file.find("-shm") == std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

inline std::vector<std::string> folderEntries(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace iotest
