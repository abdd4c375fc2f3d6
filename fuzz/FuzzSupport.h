#pragma once
// What the fuzz targets share: a quiet log (TANGRAM_FUZZ_LOG=1 echoes it, for looking at one
// input), a scratch folder that lives as long as the process, and small byte helpers.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process: silences the log unless TANGRAM_FUZZ_LOG is set.
void quietLog();
// A fresh folder of its own (on /dev/shm when there is one, for speed), removed at exit.
const std::string& scratchDir();
// Replaces the file with exactly these bytes; false when it cannot be written.
bool writeFile(const std::string& path, const uint8_t* data, size_t size);

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Stops the target with a message when a property of the code under test does not hold; a
// crash is what libFuzzer reports and keeps the input of.
[[noreturn]] void broken(const std::string& what);

}  // namespace fuzz
