#pragma once
// An RGBA8 picture in memory: rows top to bottom, four bytes per pixel (r, g, b, a),
// straight (not premultiplied) alpha. Textures, thumbnails, glyph runs and screenshots
// all travel as Images.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Integer rectangle in pixels, x to the right and y downward from the top-left corner.
struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RectI&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// RGBA8 pixels, rows from the top. An image made by PngCodec::deferred knows its size at once
// but keeps only the compressed bytes until its pixels are first read; releasePixels() goes
// back to that state, so a picture held for its texture costs its compressed size. Such an
// image is read by one thread at a time.
class Image {
public:
    Image() = default;
    // A non-positive side gives an empty image.
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Outside the image: get returns transparent black, set does nothing.
    Color32 getPixel(int x, int y) const;
    void setPixel(int x, int y, Color32 c);
    void fill(Color32 c);

    // Copies src (replacing, not blending) with its top-left corner at (x, y); the parts that
    // fall outside this image are dropped.
    void blit(const Image& src, int x, int y);
    // Copies the area of src inside srcRect (clipped to src) to (x, y).
    void blit(const Image& src, RectI srcRect, int x, int y);
    // The area inside r (clipped to this image) as a new image.
    Image crop(RectI r) const;
    // The whole image resampled to another size: bilinear, from halvings (2 x 2 averages) of
    // the image while the size asked for is less than half of it.
    Image resized(int width, int height) const;

    const uint8_t* data() const {
        decode();
        return pixels_.data();
    }
    uint8_t* data() {
        own();
        return pixels_.data();
    }
    size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }
    int pitch() const { return width_ * 4; }

    // Made from compressed bytes that can be decoded again.
    bool deferred() const { return source_ != nullptr; }
    // Whether the pixels are in memory now.
    bool decoded() const { return !empty() && !pixels_.empty(); }
    // A deferred image drops its decoded pixels (they come back when next read); any other
    // image keeps them.
    void releasePixels() const;
    // The pixels written into memory of the caller's (rows `pitch` bytes apart), decoded
    // straight there when they are not in memory: a deferred picture goes to its texture
    // without a copy of its own. False when a deferred picture fails to decode.
    bool copyPixelsTo(uint8_t* dst, int pitch) const;

    bool operator==(const Image& o) const;

private:
    friend class PngCodec;
    struct Source {
        std::string bytes;  // PNG
        std::string name;   // for log lines
    };
    void decode() const {
        if (source_ && pixels_.empty() && !empty()) decodeSource();
    }
    void decodeSource() const;
    // Before a change: the pixels are this image's own from now on.
    void own() {
        decode();
        source_.reset();
    }

    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    std::shared_ptr<const Source> source_;
};

}  // namespace eng
