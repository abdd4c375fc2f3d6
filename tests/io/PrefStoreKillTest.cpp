// A write that has returned must survive the process being killed right after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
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

TEST(PrefStoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
    for (int killAfter : {1, 37, 600}) {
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

}  // namespace
