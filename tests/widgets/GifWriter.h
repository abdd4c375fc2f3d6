#pragma once
// Writes small GIF files for the decoder and player tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace testing_support {

struct GifWriterFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;  // row by row, top to bottom
    int delayCs = 10;              // hundredths of a second
    int disposal = 0;              // 0 none, 1 keep, 2 background, 3 previous
    int transparent = -1;
    bool interlace = false;
};

// `loops`: the loop extension's count, none for a file without the extension.
std::string WriteGif(int width, int height, const std::vector<eng::Color32>& palette,
                     const std::vector<GifWriterFrame>& frames, std::optional<int> loops);

// A one-colour frame covering the whole picture.
GifWriterFrame SolidFrame(int width, int height, uint8_t index, int delayCs = 10);

}  // namespace testing_support
