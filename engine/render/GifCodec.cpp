/*
 * Decodes through giflib from memory: decode opens the data and checks the picture size, then a
 * FrameReader takes the records in file order. Extension records fill controls_, which the next
 * image uses for its delay, transparency and disposal. Each image is unpacked into raster_ and
 * painted on canvas_, and the canvas is copied out as a frame before disposal prepares it for the
 * next one. The canvas therefore carries over between frames, and their order matters.
 */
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

// giflib pulls its input through this. Near the end of the data it returns fewer bytes than asked,
// which giflib takes as a read error.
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

// giflib hands over an extension as a chain of blocks, a length byte then that many bytes, ending
// with a null block. The loop must run to that end so the next record is read from the right
// place.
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
            // Low byte first: bytes 44 and 1 give 44 + 256 = 300 plays, and 0 and 0 give 0, which
            // means forever.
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

// Browsers show frames of no delay for a tenth of a second; so does this.
float frameDelay(const GraphicsControlBlock& gcb) {
    // Delays count in hundredths of a second, and 1 is treated as no delay too: 0 and 1 give 0.1
    // s, 7 gives 0.07 s.
    return gcb.DelayTime <= 1 ? 0.1f : static_cast<float>(gcb.DelayTime) / 100.0f;
}

// Reads the records of an opened file one by one, composing each frame on the picture as it
// is shown.
class FrameReader {
public:
    FrameReader(GifFileType& gif, const std::string& source)
        : gif_(gif), source_(source), canvas_(gif.SWidth, gif.SHeight) {
        anim_.width = gif.SWidth;
        anim_.height = gif.SHeight;
    }

    std::optional<GifAnimation> readAll() {
        for (;;) {
            Step step = readRecord();
            if (step == Step::Failed) return std::nullopt;
            if (step == Step::Done) break;
        }
        if (anim_.frames.empty()) return fail(source_, "no frames");
        anim_.loopCount = controls_.sawLoop ? controls_.loops : 1;
        return std::move(anim_);
    }

private:
    enum class Step { More, Done, Failed };

    Step failed(const std::string& why) {
        fail(source_, why);
        return Step::Failed;
    }
    // A read error after the first frame ends the animation there; before it, the file fails.
    Step readError() { return anim_.frames.empty() ? failed(errorText(gif_.Error)) : Step::Done; }

    Step readRecord() {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(&gif_, &type) == GIF_ERROR) return readError();
        if (type == TERMINATE_RECORD_TYPE) return Step::Done;
        if (type == EXTENSION_RECORD_TYPE)
            return readExtension(&gif_, controls_) ? Step::More : readError();
        if (type != IMAGE_DESC_RECORD_TYPE) return Step::More;
        return readFrame();
    }

    Step readFrame() {
        if (DGifGetImageDesc(&gif_) == GIF_ERROR) return readError();
        const GifImageDesc& d = gif_.Image;
        if (d.Width <= 0 || d.Height <= 0 || d.Width > GifCodec::kMaxSide ||
            d.Height > GifCodec::kMaxSide)
            return failed("frame size out of range");
        // Counts the whole picture, not the frame's rectangle, since a full canvas is kept per
        // frame. At 1000 x 1000 that is 4,000,000 bytes, so 67 frames fit under the cap of
        // 268,435,456 and the 68th fails the file.
        decodedBytes_ += static_cast<size_t>(anim_.width) * anim_.height * 4;
        if (decodedBytes_ > GifCodec::kMaxDecodedBytes) return failed("too many frames to keep");
        // The rows come in before anything is painted, so a frame cut short is dropped whole
        // rather than shown in part.
        if (!readRaster(d)) {
            if (anim_.frames.empty()) return failed(errorText(gif_.Error));
            Log::warning("GIF " + source_ + " is cut short; keeping its first " +
                         std::to_string(anim_.frames.size()) + " frames");
            return Step::Done;
        }
        // A frame's own colour table wins over the file's shared one.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif_.SColorMap;
        if (!map) return failed("a frame has no colour table");
        const GraphicsControlBlock gcb = controls_.gcb;
        // Taken before painting, as this is the picture dispose has to bring back. Other modes get
        // an empty image and spare the copy.
        Image previous = gcb.DisposalMode == DISPOSE_PREVIOUS ? canvas_ : Image();
        paint(d, *map, gcb.TransparentColor);
        anim_.frames.push_back({canvas_, frameDelay(gcb)});
        dispose(d, gcb.DisposalMode, std::move(previous));
        // A graphic control covers one image; without this reset a frame lacking its own would
        // inherit the last delay, transparency and disposal.
        controls_.gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        return Step::More;
    }

    // The frame's colour indices, its rows in picture order whether interlaced or not.
    bool readRaster(const GifImageDesc& d) {
        raster_.assign(static_cast<size_t>(d.Width) * d.Height, 0);
        // Interlaced rows come in four passes. For a height of 10: rows 0 and 8, then 4, then 2
        // and 6, then 1, 3, 5, 7 and 9.
        static const int offsets[] = {0, 4, 2, 1}, jumps[] = {8, 8, 4, 2};
        bool ok = true;
        if (d.Interlace) {
            for (int pass = 0; pass < 4 && ok; ++pass)
                for (int row = offsets[pass]; row < d.Height && ok; row += jumps[pass])
                    ok = DGifGetLine(&gif_, &raster_[static_cast<size_t>(row) * d.Width],
                                     d.Width) != GIF_ERROR;
        } else {
            for (int row = 0; row < d.Height && ok; ++row)
                ok = DGifGetLine(&gif_, &raster_[static_cast<size_t>(row) * d.Width], d.Width) !=
                     GIF_ERROR;
        }
        return ok;
    }

    void paint(const GifImageDesc& d, const ColorMapObject& map, int transparent) {
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                int index = raster_[static_cast<size_t>(y) * d.Width + x];
                // A skipped pixel keeps what earlier frames left on the canvas. Indices past the
                // end of the colour table are skipped too, which keeps the lookup below in range.
                if (index == transparent || index >= map.ColorCount) continue;
                const GifColorType& c = map.Colors[index];
                canvas_.setPixel(d.Left + x, d.Top + y, {c.Red, c.Green, c.Blue, 255});
            }
    }

    // What the frame leaves for the next: its rectangle cleared, the picture before it, or
    // itself.
    void dispose(const GifImageDesc& d, int disposal, Image previous) {
        if (disposal == DISPOSE_BACKGROUND) {
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x)
                    canvas_.setPixel(d.Left + x, d.Top + y, {0, 0, 0, 0});
        } else if (disposal == DISPOSE_PREVIOUS) {
            canvas_ = std::move(previous);
        }
    }

    GifFileType& gif_;
    const std::string& source_;
    GifAnimation anim_;
    Image canvas_;
    Controls controls_;
    std::vector<GifPixelType> raster_;
    size_t decodedBytes_ = 0;
};

}  // namespace

std::optional<GifAnimation> GifCodec::decode(const uint8_t* bytes, size_t size,
                                             const std::string& source) {
    if (!bytes || size == 0) return fail(source, "no data");
    Reader reader{bytes, size};
    int error = 0;
    // The reader is declared before the handle, so it is still there when the handle is closed;
    // giflib keeps a pointer to it.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readBytes, &error));
    if (!gif) return fail(source, errorText(error));
    const int w = gif->SWidth, h = gif->SHeight;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail(source, "picture size " + std::to_string(w) + "x" + std::to_string(h) +
                                " out of range");
    return FrameReader(*gif, source).readAll();
}

}  // namespace eng
