#pragma once
// Animated GIF decoding into RGBA8 frames, each the whole picture as it is shown (frame
// rectangles composed with their disposal methods). Failures are logged with the source and
// the reason and come back as nothing; nothing throws. Sizes are checked before anything is
// allocated, so a damaged header cannot ask for gigabytes. A file cut short after its first
// frame keeps the frames it has, as browsers show them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

struct GifFrame {
    Image image;
    float delay = 0.1f;  // seconds the frame stays
};

struct GifAnimation {
    std::vector<GifFrame> frames;
    // Times the animation is played: 0 = forever (the loop extension's count of 0), 1 for a
    // file without the loop extension.
    int loopCount = 1;
    int width = 0;
    int height = 0;
};

class GifCodec {
public:
    static constexpr int kMaxSide = 4096;
    // Decoded frames are kept whole, so their total size is capped.
    static constexpr size_t kMaxDecodedBytes = 256u * 1024 * 1024;

    static std::optional<GifAnimation> decode(const uint8_t* bytes, size_t size,
                                              const std::string& sourceName = "GIF data");
    static std::optional<GifAnimation> decode(const std::string& bytes,
                                              const std::string& sourceName = "GIF data") {
        return decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sourceName);
    }
};

}  // namespace eng
