// Animated GIFs (downloaded promotion pictures): decoded into whole frames.
#include "engine/render/GifCodec.h"
#include "fuzz/FuzzSupport.h"

// Pictures up to 4096 × 4096 are decoded whole, so a few header bytes can ask for a 64 MB
// canvas; inputs whose screen is larger than this are left out to keep the executions fast (the
// size limit itself is a unit test's).
constexpr int kMaxFuzzSide = 256;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (size >= 10 &&
        ((data[6] | data[7] << 8) > kMaxFuzzSide || (data[8] | data[9] << 8) > kMaxFuzzSide))
        return 0;
    auto anim = eng::GifCodec::decode(data, size, "fuzz gif");
    if (!anim) return 0;
    for (const eng::GifFrame& frame : anim->frames)
        if (frame.image.width() != anim->width || frame.image.height() != anim->height)
            fuzz::broken("a GIF frame is not the size of the picture");
    return 0;
}
