/*
 * The folder lives exactly as long as the object, so paths taken from it go stale on destruction.
 */
#pragma once
// A fresh folder for one test, removed afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace platformtest {

class TempDir {
public:
    TempDir() {
        // Tells apart instances within one process; the process id tells apart parallel runs.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("tangram-platform-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A killed run whose process id is reused may have left files here.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace platformtest
