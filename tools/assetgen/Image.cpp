/*
 * Turns shapes into pixels: a Path is rasterised to a coverage Mask at the image's own size, and
 * each covered pixel is then mixed into one float buffer. The Path overloads only forward to the
 * Mask overloads, which walk the mask's box and index the buffer without a bounds check, so that
 * box must lie inside the image. Colours come in straight and are premultiplied in blend; setPixel
 * stores its values as given, while pixel and toRgba8 divide the alpha out again.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

#include "Rasterizer.h"

namespace assetgen {

Image::Image(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Source-over on premultiplied values: coverage scales the alpha, so half-covered opaque white
// over opaque black gives 0.5 grey with alpha 0.5 + 1 * 0.5 = 1.
void Image::blend(size_t index, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    float keep = 1.0f - a;
    float* p = &px_[index * 4];
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Image::fill(const Path& path, Color color) {
    fill(Rasterizer::coverage(path, width_, height_), color);
}

void Image::fill(const Path& path, const Paint& paint) {
    fill(Rasterizer::coverage(path, width_, height_), paint);
}

void Image::fill(const Mask& mask, Color color) {
    for (int y = mask.y0; y < mask.y1; ++y) {
        for (int x = mask.x0; x < mask.x1; ++x) {
            float c = mask.at(x, y);
            if (c > 0) blend(static_cast<size_t>(y) * width_ + x, color, c);
        }
    }
}

void Image::fill(const Mask& mask, const Paint& paint) {
    for (int y = mask.y0; y < mask.y1; ++y) {
        for (int x = mask.x0; x < mask.x1; ++x) {
            float c = mask.at(x, y);
            if (c > 0) {
                blend(static_cast<size_t>(y) * width_ + x,
                      paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), c);
            }
        }
    }
}

void Image::erase(const Path& path) { erase(Rasterizer::coverage(path, width_, height_)); }

void Image::erase(const Mask& mask) {
    for (int y = mask.y0; y < mask.y1; ++y) {
        for (int x = mask.x0; x < mask.x1; ++x) {
            // Scaling all four channels alike keeps the pixel premultiplied, so a half-erased
            // pixel fades without changing its straight colour.
            float keep = 1.0f - mask.at(x, y);
            float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
            for (int k = 0; k < 4; ++k) p[k] *= keep;
        }
    }
}

void Image::paintAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            blend(static_cast<size_t>(y) * width_ + x,
                  paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 1.0f);
        }
    }
}

// Does nothing when the sizes differ. The top pixels already hold colour times alpha, so they are
// added unscaled.
void Image::draw(const Image& top) {
    if (top.width_ != width_ || top.height_ != height_) return;
    for (size_t i = 0; i < px_.size(); i += 4) {
        float keep = 1.0f - top.px_[i + 3];
        for (int k = 0; k < 4; ++k) px_[i + k] = top.px_[i + k] + px_[i + k] * keep;
    }
}

Color Image::pixel(int x, int y) const {
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Image::setPixel(int x, int y, Color c) {
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::vector<uint8_t> Image::toRgba8() const {
    std::vector<uint8_t> out(px_.size());
    auto q = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3];
        // The test uses the rounded alpha, so anything below about 0.002 (0.5 / 255) counts as
        // transparent, and the divisions below never see a zero alpha.
        uint8_t qa = q(a);
        if (qa == 0) {
            // Fully transparent pixels carry no colour, which keeps the files small.
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i] = q(px_[i] / a);
        out[i + 1] = q(px_[i + 1] / a);
        out[i + 2] = q(px_[i + 2] / a);
        out[i + 3] = qa;
    }
    return out;
}

Paint Image::linear(Vec2 from, Color c0, Vec2 to, Color c1) {
    Vec2 d = to - from;
    // The floor avoids dividing by zero when both points coincide; t is then 0 everywhere.
    float len2 = std::max(dot(d, d), 1e-6f);
    // Captured by value, so the returned Paint can outlive this call.
    return [=](Vec2 p) {
        float t = std::clamp(dot(p - from, d) / len2, 0.0f, 1.0f);
        return Color::mix(c0, c1, t);
    };
}

Paint Image::radial(Vec2 centre, float radius, Color inner, Color outer) {
    // The radius is a divisor and must be above zero; past it the outer colour continues.
    return [=](Vec2 p) {
        float t = std::clamp((p - centre).length() / radius, 0.0f, 1.0f);
        return Color::mix(inner, outer, t);
    };
}

}  // namespace assetgen
