// Animated GIFs (downloaded promotion pictures): decoded into whole frames.
#include "engine/render/GifCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto anim = eng::GifCodec::decode(data, size, "fuzz gif");
    if (!anim) return 0;
    for (const eng::GifFrame& frame : anim->frames)
        if (frame.image.width() != anim->width || frame.image.height() != anim->height)
            fuzz::broken("a GIF frame is not the size of the picture");
    return 0;
}
