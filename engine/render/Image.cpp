/*
 * Keeps an image in one of two states, pixels in memory or compressed bytes waiting to be decoded,
 * and moves between them without changing its size. Reading goes through decode, which fills
 * pixels_ on first need; writing goes through own, which also lets go of the compressed source, so
 * an edited image can no longer drop its pixels. Copying out and shrinking decode straight into
 * the result when pixels_ is empty. blit clips once and then copies rows, and crop is built on it.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Downscaler.h"
#include "engine/render/PngCodec.h"

namespace eng {

Image::Image(int width, int height, Color32 fill) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    this->fill(fill);
}

void Image::decodeSource() const {
    auto image = PngCodec::decode(reinterpret_cast<const uint8_t*>(source_->bytes.data()),
                                  source_->bytes.size(), source_->name);
    // The size was promised from the header and pixels are indexed by it, so a decoded picture of
    // another size is turned down.
    if (image && image->width_ == width_ && image->height_ == height_) {
        pixels_ = std::move(image->pixels_);
        return;
    }
    // The header was read when the image was made; a body that fails later shows as a
    // transparent picture of the same size.
    if (image) Log::error("PNG decode " + source_->name + ": the size changed");
    // Filling the buffer also marks the image as decoded, so a broken file is not tried again at
    // the next read unless releasePixels comes between.
    pixels_.assign(byteSize(), 0);
}

void Image::releasePixels() const {
    if (!source_) return;
    pixels_.clear();
    // clear alone keeps the memory reserved; this asks for it back.
    pixels_.shrink_to_fit();
}

bool Image::copyPixelsTo(uint8_t* dst, int pitch) const {
    if (empty() || !dst) return false;
    if (source_ && pixels_.empty())
        return PngCodec::decodeInto(reinterpret_cast<const uint8_t*>(source_->bytes.data()),
                                    source_->bytes.size(), dst, pitch, width_, height_,
                                    source_->name);
    for (int y = 0; y < height_; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * pitch,
                    pixels_.data() + static_cast<size_t>(y) * this->pitch(),
                    static_cast<size_t>(this->pitch()));
    return true;
}

bool Image::operator==(const Image& o) const {
    if (width_ != o.width_ || height_ != o.height_) return false;
    if (empty()) return true;
    decode();
    o.decode();
    return pixels_ == o.pixels_;
}

Color32 Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    decode();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    own();
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fill(Color32 c) {
    own();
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
    // What was cut from the source's left and top moves the destination by as much: with r.x = -2
    // and x = 5, copying starts at source column 0 and lands at 7.
    x += sx0 - r.x;
    y += sy0 - r.y;
    if (x < 0) {
        // A negative x is minus the number of columns to skip: x = -3 starts three columns further
        // into the source, at destination 0.
        sx0 -= x;
        x = 0;
    }
    if (y < 0) {
        sy0 -= y;
        y = 0;
    }
    // No more columns than are left to the right of x: a width of 10 with x = 7 leaves room for 3.
    sx1 = std::min(sx1, sx0 + (width_ - x));
    sy1 = std::min(sy1, sy0 + (height_ - y));
    // Leaves before own, so a copy that misses keeps a deferred image deferred.
    if (sx1 <= sx0 || sy1 <= sy0) return;
    own();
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

namespace eng {

Image Image::resized(int width, int height) const {
    if (width <= 0 || height <= 0 || empty()) return {};
    if (width == width_ && height == height_) {
        Image same(width, height);
        // Decodes into the copy when the pixels are not in memory, so this image stays compressed.
        copyPixelsTo(same.data(), same.pitch());
        return same;
    }
    if (width <= width_ && height <= height_) {
        // Smaller: each pixel the average of what it covers, straight from the compressed
        // bytes when the pixels are not in memory.
        if (source_ && pixels_.empty()) {
            auto shrunk =
                PngCodec::decodeShrunk(reinterpret_cast<const uint8_t*>(source_->bytes.data()),
                                       source_->bytes.size(), width, height, source_->name);
            // A failed decode gives a transparent picture of the size asked for, so the caller
            // still gets its dimensions.
            return shrunk ? std::move(*shrunk) : Image(width, height);
        }
        Downscaler shrink(width_, height_, width, height);
        for (int y = 0; y < height_; ++y)
            shrink.addRow(pixels_.data() + static_cast<size_t>(y) * pitch());
        return shrink.take();
    }
    // Larger: bilinear.
    const Image* from = this;
    Image out(width, height);
    const uint8_t* s = from->data();
    uint8_t* d = out.data();
    const int sw = from->width(), sh = from->height();
    const float fx = static_cast<float>(sw) / static_cast<float>(width);
    const float fy = static_cast<float>(sh) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // Pixel centres are matched, hence the halves. Going from 2 rows to 4, fy is 0.5 and rows
        // 0 to 3 sample at -0.25, 0.25, 0.75 and 1.25; the clamp turns the ends into 0 and 1.
        const float sy = std::clamp((static_cast<float>(y) + 0.5f) * fy - 0.5f, 0.0f,
                                    static_cast<float>(sh - 1));
        // On the last row y1 stays at y0, so the blend does not read past the image.
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, sh - 1);
        const float wy = sy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float sx = std::clamp((static_cast<float>(x) + 0.5f) * fx - 0.5f, 0.0f,
                                        static_cast<float>(sw - 1));
            const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, sw - 1);
            const float wx = sx - static_cast<float>(x0);
            const uint8_t* p00 = s + (static_cast<size_t>(y0) * sw + x0) * 4;
            const uint8_t* p10 = s + (static_cast<size_t>(y0) * sw + x1) * 4;
            const uint8_t* p01 = s + (static_cast<size_t>(y1) * sw + x0) * 4;
            const uint8_t* p11 = s + (static_cast<size_t>(y1) * sw + x1) * 4;
            uint8_t* o = d + (static_cast<size_t>(y) * width + x) * 4;
            for (int k = 0; k < 4; ++k) {
                const float v = (p00[k] * (1 - wx) + p10[k] * wx) * (1 - wy) +
                                (p01[k] * (1 - wx) + p11[k] * wx) * wy;
                // Adding 0.5 before the cast rounds to nearest: 127.6 becomes 128.
                o[k] = static_cast<uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255));
            }
        }
    }
    return out;
}

}  // namespace eng
