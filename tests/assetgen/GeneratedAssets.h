#pragma once
// Generator runs shared by the tests of one process (ctest starts a process per test, so each
// kind is generated on its own), in temporary folders removed when the process ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::testing {

struct GeneratedAssets {
    std::filesystem::path folder;
    bool ok = false;
    std::vector<std::string> log;

    enum class Kind { Sounds, Sprites, Everything };
    // The shared run for one kind: the sounds in folder/Sounds, the sprites in folder/Sprites.
    static const GeneratedAssets& get(Kind kind);
    // A fresh run into a new folder (removed with the shared ones).
    static GeneratedAssets generate(const std::string& tag, Kind kind = Kind::Everything);
};

std::vector<uint8_t> readFile(const std::filesystem::path& file);

// Decoded 8-bit RGBA picture.
struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> px;
    const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * width + x) * 4]; }
};
bool decodePng(const std::filesystem::path& file, Rgba& out, std::string& error);

}  // namespace assetgen::testing
