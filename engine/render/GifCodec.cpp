#include "engine/render/GifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace eng {

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

int readBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* r = static_cast<Reader*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(std::max(length, 0)), r->size - r->pos);
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The graphic control of the next image and the loop count, read from extension blocks.
struct Controls {
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    bool sawLoop = false;
    int loops = 1;
};

bool readExtension(GifFileType* gif, Controls& c) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    bool netscape = false;
    bool first = true;
    while (block) {
        int len = block[0];
        if (code == GRAPHICS_EXT_FUNC_CODE && first) {
            DGifExtensionToGCB(static_cast<size_t>(len), block + 1, &c.gcb);
        } else if (code == APPLICATION_EXT_FUNC_CODE && first) {
            netscape = len == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                                     std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
        } else if (netscape && len >= 3 && block[1] == 1) {
            c.sawLoop = true;
            c.loops = block[2] | (block[3] << 8);
        }
        first = false;
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// giflib has no text for some of its codes (0 when a read came up short without setting one),
// and GifErrorString answers those with a null pointer.
std::string errorText(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "damaged or cut short (GIF error " + std::to_string(code) + ")";
}

std::optional<GifAnimation> fail(const std::string& source, const std::string& why) {
    Log::error("Could not decode " + source + ": " + why);
    return std::nullopt;
}

}  // namespace

std::optional<GifAnimation> GifCodec::decode(const uint8_t* bytes, size_t size,
                                             const std::string& source) {
    if (!bytes || size == 0) return fail(source, "no data");
    Reader reader{bytes, size};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readBytes, &error));
    if (!gif) return fail(source, errorText(error));
    const int w = gif->SWidth, h = gif->SHeight;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail(source, "picture size " + std::to_string(w) + "x" + std::to_string(h) +
                                " out of range");

    GifAnimation anim;
    anim.width = w;
    anim.height = h;
    Image canvas(w, h);
    Controls controls;
    std::vector<GifPixelType> raster;
    size_t decodedBytes = 0;

    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            if (!anim.frames.empty()) break;
            return fail(source, errorText(gif->Error));
        }
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            if (readExtension(gif.get(), controls)) continue;
            if (!anim.frames.empty()) break;
            return fail(source, errorText(gif->Error));
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
            if (!anim.frames.empty()) break;
            return fail(source, errorText(gif->Error));
        }
        const GifImageDesc& d = gif->Image;
        if (d.Width <= 0 || d.Height <= 0 || d.Width > kMaxSide || d.Height > kMaxSide)
            return fail(source, "frame size out of range");
        decodedBytes += static_cast<size_t>(w) * h * 4;
        if (decodedBytes > kMaxDecodedBytes) return fail(source, "too many frames to keep");

        raster.assign(static_cast<size_t>(d.Width) * d.Height, 0);
        static const int offsets[] = {0, 4, 2, 1}, jumps[] = {8, 8, 4, 2};
        bool ok = true;
        if (d.Interlace) {
            for (int pass = 0; pass < 4 && ok; ++pass)
                for (int row = offsets[pass]; row < d.Height && ok; row += jumps[pass])
                    ok = DGifGetLine(gif.get(), &raster[static_cast<size_t>(row) * d.Width],
                                     d.Width) != GIF_ERROR;
        } else {
            for (int row = 0; row < d.Height && ok; ++row)
                ok = DGifGetLine(gif.get(), &raster[static_cast<size_t>(row) * d.Width], d.Width) !=
                     GIF_ERROR;
        }
        if (!ok) {
            if (anim.frames.empty()) return fail(source, errorText(gif->Error));
            Log::warning("GIF " + source + " is cut short; keeping its first " +
                         std::to_string(anim.frames.size()) + " frames");
            break;
        }

        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map) return fail(source, "a frame has no colour table");
        const GraphicsControlBlock gcb = controls.gcb;
        Image previous = gcb.DisposalMode == DISPOSE_PREVIOUS ? canvas : Image();
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                int index = raster[static_cast<size_t>(y) * d.Width + x];
                if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                canvas.setPixel(d.Left + x, d.Top + y, {c.Red, c.Green, c.Blue, 255});
            }
        // Browsers show frames of no delay for a tenth of a second; so does this.
        float delay = gcb.DelayTime <= 1 ? 0.1f : static_cast<float>(gcb.DelayTime) / 100.0f;
        anim.frames.push_back({canvas, delay});

        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x)
                    canvas.setPixel(d.Left + x, d.Top + y, {0, 0, 0, 0});
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = std::move(previous);
        }
        controls.gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    }
    if (anim.frames.empty()) return fail(source, "no frames");
    anim.loopCount = controls.sawLoop ? controls.loops : 1;
    return anim;
}

}  // namespace eng
