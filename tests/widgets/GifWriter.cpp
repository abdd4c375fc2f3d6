#include "widgets/GifWriter.h"

#include <gif_lib.h>

#include <stdexcept>

namespace testing_support {

namespace {

int writeBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::string*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

void check(int result, const char* what) {
    if (result == GIF_ERROR) throw std::runtime_error(std::string("GIF writer: ") + what);
}

}  // namespace

std::string WriteGif(int width, int height, const std::vector<eng::Color32>& palette,
                     const std::vector<GifWriterFrame>& frames, std::optional<int> loops) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeBytes, &error);
    if (!gif) throw std::runtime_error("GIF writer: open");
    EGifSetGifVersion(gif, true);
    int size = 2;
    while (size < static_cast<int>(palette.size())) size *= 2;
    std::vector<GifColorType> colours(static_cast<size_t>(size));
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    check(EGifPutScreenDesc(gif, width, height, 8, 0, map), "screen");
    if (loops) {
        GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        GifByteType sub[] = {1, static_cast<GifByteType>(*loops & 0xff),
                             static_cast<GifByteType>(*loops >> 8)};
        check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop leader");
        check(EGifPutExtensionBlock(gif, sizeof app, app), "loop name");
        check(EGifPutExtensionBlock(gif, sizeof sub, sub), "loop count");
        check(EGifPutExtensionTrailer(gif), "loop trailer");
    }
    for (const GifWriterFrame& f : frames) {
        GraphicsControlBlock gcb{f.disposal, false, f.delayCs, f.transparent};
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext), "gcb");
        check(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, nullptr),
              "image");
        std::vector<int> order;
        if (f.interlace) {
            for (int start : {0, 4, 2, 1})
                for (int r = start; r < f.height; r += (start == 0 || start == 4) ? 8 : start * 2)
                    order.push_back(r);
        } else {
            for (int r = 0; r < f.height; ++r) order.push_back(r);
        }
        for (int r : order) {
            std::vector<GifPixelType> row(f.indices.begin() + r * f.width,
                                          f.indices.begin() + (r + 1) * f.width);
            check(EGifPutLine(gif, row.data(), f.width), "line");
        }
    }
    GifFreeMapObject(map);
    check(EGifCloseFile(gif, &error), "close");
    return out;
}

GifWriterFrame SolidFrame(int width, int height, uint8_t index, int delayCs) {
    GifWriterFrame f;
    f.width = width;
    f.height = height;
    f.indices.assign(static_cast<size_t>(width * height), index);
    f.delayCs = delayCs;
    return f;
}

}  // namespace testing_support
