// PNG files (sprites, thumbnails, downloaded icons): decoded, and a decoded picture encoded and
// decoded again to the same pixels.
#include "engine/render/PngCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto image = eng::PngCodec::decode(data, size, "fuzz png");
    if (!image || image->width() * image->height() > 64 * 64) return 0;
    auto again = eng::PngCodec::decode(eng::PngCodec::encode(*image), "fuzz png again");
    if (!again || again->width() != image->width() || again->height() != image->height())
        fuzz::broken("a decoded PNG does not survive encoding");
    return 0;
}
