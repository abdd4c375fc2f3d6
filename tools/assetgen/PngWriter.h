#pragma once
// PNG encoding through libpng. Pictures without any transparency are stored as RGB.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

class PngWriter {
public:
    // Empty on failure, with the reason in *error.
    static std::vector<uint8_t> encode(const Image& image, std::string* error = nullptr);
    static bool write(const Image& image, const std::filesystem::path& file, std::string* error);
};

}  // namespace assetgen
