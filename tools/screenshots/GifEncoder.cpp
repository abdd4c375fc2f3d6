/*
 * Encodes equally sized frames as a GIF in two passes. The first reduces the colours of all frames
 * together into one index buffer. The second compares neighbouring frames by index, lists the ones
 * that changed with their rectangles, and writes that list. A small rectangle is enough because
 * the picture before it is left on the screen. Once the file is open, a failed write goes through
 * Fail, which also closes it.
 */
#include "screenshots/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>

namespace screens {

namespace {

// The most colours a one-byte index can tell apart.
constexpr int kPaletteSize = 256;

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

// The smallest rectangle holding every pixel whose index differs between the two frames.
Rect Changed(const std::vector<GifByteType>& a, const std::vector<GifByteType>& b, int width,
             int height) {
    // Starts inside out, so equal frames leave it empty. A single changed pixel at (4, 2) gives
    // left 4, top 2, right 5, bottom 3, which is 1 x 1.
    Rect r{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (a[i] == b[i]) continue;
            r.left = std::min(r.left, x);
            r.right = std::max(r.right, x + 1);
            r.top = std::min(r.top, y);
            r.bottom = std::max(r.bottom, y + 1);
        }
    return r;
}

// `gif` is null when the file never opened. The close code is dropped, so the caller sees the
// first error.
bool Fail(GifFileType* gif, std::string& error, const std::string& what) {
    error = what;
    int code = 0;
    if (gif) EGifCloseFile(gif, &code);
    return false;
}

}  // namespace

bool WriteAnimatedGif(const std::vector<eng::Image>& frames, int delayCentiseconds,
                      const std::string& path, std::string& error) {
    if (frames.empty()) {
        error = "no frames";
        return false;
    }
    const int width = frames[0].width(), height = frames[0].height();
    const size_t perFrame = static_cast<size_t>(width) * height;
    for (const eng::Image& f : frames)
        if (f.width() != width || f.height() != height) {
            error = "the frames differ in size";
            return false;
        }

    // The frames stacked into one tall picture, quantised once.
    const size_t total = perFrame * frames.size();
    // Four bytes per pixel for all frames at once: 20 frames of 750 x 1334 take about 80 MB.
    std::vector<GifByteType> red(total), green(total), blue(total), indices(total);
    for (size_t f = 0; f < frames.size(); ++f) {
        // Pixels are four bytes each; the fourth, alpha, is not used.
        const uint8_t* px = frames[f].data();
        for (size_t i = 0; i < perFrame; ++i) {
            red[f * perFrame + i] = px[i * 4];
            green[f * perFrame + i] = px[i * 4 + 1];
            blue[f * perFrame + i] = px[i * 4 + 2];
        }
    }
    // In: the most colours allowed. Out: how many were used, which may be fewer.
    int colours = kPaletteSize;
    std::vector<GifColorType> palette(kPaletteSize);
    if (GifQuantizeBuffer(static_cast<unsigned>(width),
                          static_cast<unsigned>(height * static_cast<int>(frames.size())), &colours,
                          red.data(), green.data(), blue.data(), indices.data(),
                          palette.data()) == GIF_ERROR) {
        error = "the colours could not be reduced to a palette";
        return false;
    }

    int code = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &code);
    if (!gif) return Fail(nullptr, error, "cannot write " + path + ": " + GifErrorString(code));
    // Selects GIF89a, which the loop and delay extensions below belong to.
    EGifSetGifVersion(gif, true);
    // giflib accepts only power-of-two map sizes, so the full 256 entries go in even if fewer were
    // used.
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, palette.data());
    const bool screen = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
    // giflib has made its own copy of the map, so this one is freed whether or not the write
    // worked.
    GifFreeMapObject(map);
    if (!screen) return Fail(gif, error, "cannot write the screen description");
    // Loop forever.
    GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block 1 with a two-byte repeat count, where 0 means without end.
    GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof app, app) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
        return Fail(gif, error, "cannot write the loop extension");

    // A frame equal to the one before is not written; the one before stays longer instead.
    std::vector<GifByteType> previous;
    // Each entry holds the changed rectangle and the number of the frame it comes from.
    std::vector<std::pair<Rect, size_t>> runs;
    for (size_t f = 0; f < frames.size(); ++f) {
        std::vector<GifByteType> current(indices.begin() + static_cast<long>(f * perFrame),
                                         indices.begin() + static_cast<long>((f + 1) * perFrame));
        // The first frame has nothing to build on, so it is written whole.
        Rect r{0, 0, width, height};
        if (!previous.empty()) {
            r = Changed(previous, current, width, height);
            if (r.empty()) continue;
        }
        runs.push_back({r, f});
        previous = std::move(current);
    }
    for (size_t k = 0; k < runs.size(); ++k) {
        const auto [r, f] = runs[k];
        // A run lasts until the next written frame. If frames 2 and 3 equal frame 1, its delay
        // covers 4 - 1 = 3 steps, or 15 centiseconds at a delay of 5. The last run extends to the
        // end of the list.
        const size_t next = k + 1 < runs.size() ? runs[k + 1].second : frames.size();
        // Leaving the picture in place is what lets the next frame carry just its rectangle.
        GraphicsControlBlock gcb{DISPOSE_DO_NOT, false,
                                 static_cast<int>(next - f) * delayCentiseconds,
                                 NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        const size_t len = EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) ==
                GIF_ERROR ||
            EGifPutImageDesc(gif, r.left, r.top, r.right - r.left, r.bottom - r.top, false,
                             nullptr) == GIF_ERROR)
            return Fail(gif, error, "cannot write frame " + std::to_string(f));
        for (int y = r.top; y < r.bottom; ++y) {
            // Full-width rows are stored, so the pointer skips to the rectangle's left edge within
            // row y of frame f.
            GifByteType* row =
                indices.data() + f * perFrame + static_cast<size_t>(y) * width + r.left;
            if (EGifPutLine(gif, row, r.right - r.left) == GIF_ERROR)
                return Fail(gif, error, "cannot write frame " + std::to_string(f));
        }
    }
    // Closing writes the end of the file, so a failure here still means an unfinished GIF.
    if (EGifCloseFile(gif, &code) == GIF_ERROR) {
        error = "cannot finish " + path + ": " + GifErrorString(code);
        return false;
    }
    return true;
}

}  // namespace screens
