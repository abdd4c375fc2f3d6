#pragma once
// 16-bit PCM RIFF/WAVE encoding.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioClip.h"

namespace assetgen {

class WavWriter {
public:
    static constexpr size_t kHeaderSize = 44;
    // Samples beyond -1..1 are clamped; full scale is +-32767 so the range is symmetric.
    static std::vector<uint8_t> encode(const AudioClip& clip);
    static bool write(const AudioClip& clip, const std::filesystem::path& file, std::string* error);
};

}  // namespace assetgen
