#pragma once
// An RGBA8 picture in memory: rows top to bottom, four bytes per pixel (r, g, b, a),
// straight (not premultiplied) alpha. Textures, thumbnails, glyph runs and screenshots
// all travel as Images.
#include <cstdint>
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

    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    size_t byteSize() const { return pixels_.size(); }
    int pitch() const { return width_ * 4; }

    bool operator==(const Image& o) const = default;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
