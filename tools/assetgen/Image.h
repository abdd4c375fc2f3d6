#pragma once
// An RGBA picture with premultiplied float pixels, painted with source-over blending.
#include <cstdint>
#include <functional>
#include <vector>

#include "Geometry.h"
#include "Mask.h"
#include "Path.h"

namespace assetgen {

// Colour as a function of the pixel centre, for gradients.
using Paint = std::function<Color(Vec2)>;

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Path& path, Color color);
    void fill(const Path& path, const Paint& paint);
    void fill(const Mask& mask, Color color);
    void fill(const Mask& mask, const Paint& paint);
    // Removes paint under the path (destination-out), leaving transparent pixels.
    void erase(const Path& path);
    void erase(const Mask& mask);
    // Paints every pixel, for opaque backgrounds.
    void paintAll(const Paint& paint);
    // Composites another image of the same size on top.
    void draw(const Image& top);

    Color pixel(int x, int y) const;  // straight colour
    void setPixel(int x, int y, Color premultiplied);

    // 8-bit straight RGBA rows, top row first.
    std::vector<uint8_t> toRgba8() const;

    static Paint linear(Vec2 from, Color c0, Vec2 to, Color c1);
    static Paint radial(Vec2 centre, float radius, Color inner, Color outer);

private:
    void blend(size_t index, Color straight, float coverage);

    int width_ = 0, height_ = 0;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace assetgen
