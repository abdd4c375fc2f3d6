#pragma once
// Runs a test body in a forked child, so it may change process-wide limits or drop root's
// privileges (file permissions mean nothing to root) without touching the test program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace iotest {

enum class Privileges { Keep, DropRoot };

// Returns the child's exit status: 0 when the body passed, 1 when an expectation failed.
inline int runInChild(const std::function<void()>& body, Privileges privileges) {
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (privileges == Privileges::DropRoot && geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        }
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace iotest
