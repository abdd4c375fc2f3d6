#pragma once
// For a forked test child: a mount namespace of its own, where the test mounts a small tmpfs (a
// disk that really fills up) and makes it read-only (a folder that not even root can write).
// Root gets the namespace directly, anyone else through a user namespace in which they are
// root. Nothing mounted here is seen outside the child, and it all goes when the child ends.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "io/TempDir.h"

namespace iotest {

namespace detail {
inline bool writeProcFile(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}
}  // namespace detail

// Empty on success, else why not. Only ever call it in a forked child.
inline std::string enterPrivateMounts() {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        std::string asRoot = std::strerror(errno);
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "no mount namespace (" + asRoot + "), nor a user namespace (" +
                   std::strerror(errno) + ")";
        if (!detail::writeProcFile("/proc/self/setgroups", "deny") ||
            !detail::writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !detail::writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return std::string("cannot map the user namespace: ") + std::strerror(errno);
    }
    // Mounts made from here on must not reach the machine's own namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    return "";
}

inline std::string mountSmallDisk(const std::string& dir, size_t bytes) {
    std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return "";
}

inline std::string remountSmallDisk(const std::string& dir, bool readOnly) {
    unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    if (::mount(nullptr, dir.c_str(), nullptr, flags, nullptr) != 0)
        return std::string("cannot remount the tmpfs: ") + std::strerror(errno);
    return "";
}

// Empty when a test child can have a small disk of its own here, else why not (found out once,
// in a child of its own).
inline const std::string& smallDiskUnavailable() {
    static const std::string reason = [] {
        TempDir dir;
        int fds[2];
        if (!dir.ok() || ::pipe(fds) != 0) return std::string("no temporary folder");
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            std::string why = enterPrivateMounts();
            if (why.empty()) why = mountSmallDisk(dir.path(), 1 << 20);
            if (why.empty()) why = remountSmallDisk(dir.path(), true);
            (void)!::write(fds[1], why.data(), why.size());
            _exit(0);
        }
        ::close(fds[1]);
        std::string why;
        char buf[256];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) why.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return std::string("the probe did not finish");
        return why;
    }();
    return reason;
}

}  // namespace iotest
