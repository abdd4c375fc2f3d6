#pragma once
// One run of the generator shared by every test in the program, in a temporary folder that
// is removed when the program ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::testing {

struct GeneratedAssets {
    std::filesystem::path folder;
    bool ok = false;
    std::vector<std::string> log;

    static const GeneratedAssets& get();
    // A fresh run into a new folder (removed with the shared one).
    static GeneratedAssets generate(const std::string& tag);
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
