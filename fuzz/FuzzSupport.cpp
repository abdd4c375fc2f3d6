/*
 * Backs the fuzz targets, whose entry point is called again and again in one process: setup that
 * must happen once hangs on function-local statics, so later calls only find it done.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace fuzz {

void quietLog() {
    // TANGRAM_FUZZ_LOG counts as set whatever its value, even 0 or empty, and is read on the first
    // call only.
    static const bool once = [] {
        eng::Log::setEcho(std::getenv("TANGRAM_FUZZ_LOG") != nullptr);
        return true;
    }();
    (void)once;
}

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tangram-fuzz-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so afterwards pattern holds the real folder
        // name.
        if (!mkdtemp(pattern.data())) {
            std::perror("tangram fuzz: no scratch folder");
            std::abort();
        }
        path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string& scratchDir() {
    static Scratch scratch;
    return scratch.path;
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

void broken(const std::string& what) {
    std::fprintf(stderr, "tangram fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
