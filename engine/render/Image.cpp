#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace eng {

Image::Image(int width, int height, Color32 fill) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    this->fill(fill);
}

Color32 Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fill(Color32 c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

void Image::blit(const Image& src, int x, int y) {
    blit(src, RectI{0, 0, src.width(), src.height()}, x, y);
}

void Image::blit(const Image& src, RectI r, int x, int y) {
    // Clip the source rectangle to the source image, then to this image.
    int sx0 = std::max(r.x, 0), sy0 = std::max(r.y, 0);
    int sx1 = std::min(r.x + r.w, src.width()), sy1 = std::min(r.y + r.h, src.height());
    x += sx0 - r.x;
    y += sy0 - r.y;
    if (x < 0) {
        sx0 -= x;
        x = 0;
    }
    if (y < 0) {
        sy0 -= y;
        y = 0;
    }
    sx1 = std::min(sx1, sx0 + (width_ - x));
    sy1 = std::min(sy1, sy0 + (height_ - y));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    size_t rowBytes = static_cast<size_t>(sx1 - sx0) * 4;
    for (int sy = sy0; sy < sy1; ++sy) {
        const uint8_t* from = src.data() + (static_cast<size_t>(sy) * src.width() + sx0) * 4;
        uint8_t* to = data() + (static_cast<size_t>(y + sy - sy0) * width_ + x) * 4;
        std::memcpy(to, from, rowBytes);
    }
}

Image Image::crop(RectI r) const {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
    if (x1 <= x0 || y1 <= y0) return {};
    Image out(x1 - x0, y1 - y0);
    out.blit(*this, RectI{x0, y0, x1 - x0, y1 - y0}, 0, 0);
    return out;
}

}  // namespace eng
