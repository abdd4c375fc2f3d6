// A write that has returned must survive the process being killed right after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "io/FaultVfs.h"
#include "io/TempDir.h"

namespace {

using eng::PrefStore;

constexpr int kWrites = 5000;

std::string keyOf(int i) { return "Easy-" + std::to_string(i % 5 + 1) + "-" + std::to_string(i); }

// Every third write is a string, so both kinds of value go through the file.
void writeValue(PrefStore& store, int i) {
    if (i % 3 == 2)
        store.setString(keyOf(i), "value " + std::to_string(i));
    else
        store.setInt(keyOf(i), i * 7 + 1);
}

void expectValue(const PrefStore& store, int i) {
    if (i % 3 == 2)
        EXPECT_EQ(store.getString(keyOf(i)), "value " + std::to_string(i)) << keyOf(i);
    else
        EXPECT_EQ(store.getInt(keyOf(i), -1), i * 7 + 1) << keyOf(i);
}

// The child acknowledges each write through the pipe once the call has returned; the parent
// kills it without warning after `killAfter` acknowledgements.
int runAndKill(const std::string& path, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(fds[0]);
        eng::Log::setEcho(false);
        PrefStore store;
        if (!store.open(path)) _exit(2);
        for (int i = 0; i < kWrites; ++i) {
            writeValue(store, i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        for (;;) pause();
    }
    close(fds[1]);
    int last = -1, acked = 0, index = 0;
    while (read(fds[0], &index, sizeof index) == sizeof index) {
        last = std::max(last, index);
        if (++acked == killAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return last;
}

// Three fixed kill points; TANGRAM_KILL_ROUNDS=N adds N more at random points (the figure in
// docs/RELIABILITY.md comes from such a run).
std::vector<int> killPoints() {
    std::vector<int> points = {1, 37, 600};
    const char* rounds = std::getenv("TANGRAM_KILL_ROUNDS");
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> anywhere(1, kWrites - 1);
    for (int i = 0, n = rounds ? std::atoi(rounds) : 0; i < n; ++i) points.push_back(anywhere(rng));
    return points;
}

TEST(PrefStoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
    for (int killAfter : killPoints()) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " acknowledgements");
        iotest::TempDir dir;
        ASSERT_TRUE(dir.ok());
        std::string path = dir / "prefs.sqlite";
        int last = runAndKill(path, killAfter);
        ASSERT_GE(last, killAfter - 1);

        eng::LogCapture log;
        PrefStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_FALSE(log.contains("unusable")) << "the killed writer left a sound file";
        for (int i = 0; i <= last; ++i) expectValue(store, i);
        // Writes after the last acknowledged one may or may not have landed, never half.
        for (int i = last + 1; i < kWrites; ++i)
            if (store.hasKey(keyOf(i))) expectValue(store, i);
    }
}

constexpr int kWaiting = 2000;

// The child keeps kWaiting changes in memory while its disk is full, acknowledges once the disk
// has room again, saves them and acknowledges again; the parent kills it `delay` after the
// first acknowledgement. Returns the acknowledgements the parent saw.
int killWhileSaving(const std::string& path, std::chrono::microseconds delay) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(fds[0]);
        eng::Log::setEcho(false);
        iotest::FaultVfs vfs;
        PrefStore store;
        if (!store.open(path)) _exit(2);
        vfs.inject(iotest::DiskFault::Full);
        for (int i = 0; i < kWaiting; ++i) store.setInt("Waiting-" + std::to_string(i), i + 1);
        vfs.clear();
        int step = 1;
        if (write(fds[1], &step, sizeof step) != sizeof step) _exit(3);
        if (!store.saveNow()) _exit(4);
        step = 2;
        if (write(fds[1], &step, sizeof step) != sizeof step) _exit(3);
        for (;;) pause();
    }
    close(fds[1]);
    int acked = 0, step = 0;
    while (read(fds[0], &step, sizeof step) == sizeof step) {
        if (++acked == 1) {
            std::this_thread::sleep_for(delay);
            kill(pid, SIGKILL);
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return acked;
}

// The changes that waited for room are saved in one transaction: a kill while they are being
// written leaves all of them or none, never some, and never a damaged file.
TEST(PrefStoreKill, ChangesThatWaitedForRoomLandAllOrNoneWhenKilledWhileSaving) {
    for (int micros : {0, 200, 1000, 3000, 10000, 50000}) {
        SCOPED_TRACE("killed " + std::to_string(micros) + " us into the save");
        iotest::TempDir dir;
        ASSERT_TRUE(dir.ok());
        std::string path = dir / "prefs.sqlite";
        int acked = killWhileSaving(path, std::chrono::microseconds(micros));
        ASSERT_GE(acked, 1);

        eng::LogCapture log;
        PrefStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_FALSE(log.contains("unusable"));
        int landed = 0;
        for (int i = 0; i < kWaiting; ++i) {
            int value = store.getInt("Waiting-" + std::to_string(i), 0);
            if (value == 0) continue;
            EXPECT_EQ(value, i + 1);
            ++landed;
        }
        if (acked == 2) {
            EXPECT_EQ(landed, kWaiting) << "a save that returned is complete";
        } else {
            EXPECT_TRUE(landed == 0 || landed == kWaiting) << landed << " of " << kWaiting;
        }
    }
}

}  // namespace
