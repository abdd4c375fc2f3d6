#pragma once
// Writes a whole file, creating its folder; failures report the reason instead of throwing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

class FileWriter {
public:
    static bool write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                      std::string* error);
    static bool write(const std::filesystem::path& file, const std::string& text,
                      std::string* error);
};

}  // namespace assetgen
