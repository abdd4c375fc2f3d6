#include "engine/frame/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/SpriteLibrary.h"

namespace eng {

bool Backdrop::matches(const std::shared_ptr<const Sprite>& sprite, const Vertex2D (&corners)[4],
                       int width, int height) const {
    return texture_ && sprite_.lock() == sprite && width_ == width && height_ == height &&
           std::memcmp(corners_, corners, sizeof(corners_)) == 0;
}

namespace {

// The sprite's upright quad (corners at whole pixels, as the renderer draws it) sampled with
// bilinear filtering into a picture of the target's size. The picture covers the target.
Image stretch(const Sprite& sprite, const Vertex2D (&c)[4], int width, int height) {
    const Image& page = *sprite.page;
    Image out(width, height);
    const Vec2 a{std::round(c[0].pos.x), std::round(c[0].pos.y)};
    const float across = std::round(c[3].pos.x) - a.x, down = std::round(c[1].pos.y) - a.y;
    if (across == 0 || down == 0) return {};
    const Vec2 uvA = c[0].uv, uvAcross = c[3].uv - c[0].uv, uvDown = c[1].uv - c[0].uv;
    const RectI& r = sprite.rect;
    const float tint[3] = {c[0].color.r / 255.0f, c[0].color.g / 255.0f, c[0].color.b / 255.0f};
    const bool white = c[0].color.r == 255 && c[0].color.g == 255 && c[0].color.b == 255;
    const uint8_t* src = page.data();
    uint8_t* dst = out.data();
    auto texel = [&](int x, int y) {
        x = std::clamp(x, r.x, r.x + r.w - 1);
        y = std::clamp(y, r.y, r.y + r.h - 1);
        return src + (static_cast<size_t>(y) * page.width() + x) * 4;
    };
    for (int ty = 0; ty < height; ++ty) {
        const float t = (static_cast<float>(ty) + 0.5f - a.y) / down;
        for (int tx = 0; tx < width; ++tx) {
            const float s = (static_cast<float>(tx) + 0.5f - a.x) / across;
            const Vec2 uv = uvA + uvAcross * s + uvDown * t;
            const float fx = uv.x * static_cast<float>(page.width()) - 0.5f;
            const float fy = uv.y * static_cast<float>(page.height()) - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            const float wx = fx - static_cast<float>(x0), wy = fy - static_cast<float>(y0);
            const uint8_t *p00 = texel(x0, y0), *p10 = texel(x0 + 1, y0);
            const uint8_t *p01 = texel(x0, y0 + 1), *p11 = texel(x0 + 1, y0 + 1);
            uint8_t* o = dst + (static_cast<size_t>(ty) * width + tx) * 4;
            for (int k = 0; k < 3; ++k) {
                float v = (p00[k] * (1 - wx) + p10[k] * wx) * (1 - wy) +
                          (p01[k] * (1 - wx) + p11[k] * wx) * wy;
                if (!white) v *= tint[k];
                o[k] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
            o[3] = 255;
        }
    }
    return out;
}

// The same for a sprite that is its whole picture, drawn upright and smaller than the picture:
// the picture shrunk to the quad's size, then the target's part of it. Empty otherwise.
Image shrunkWhole(const Sprite& sprite, const Vertex2D (&c)[4], int width, int height) {
    const Image& page = *sprite.page;
    if (!(sprite.rect == RectI{0, 0, page.width(), page.height()})) return {};
    const Vec2 uv0 = c[0].uv, uv1 = c[2].uv;
    const float eps = 1e-4f;
    if (std::fabs(uv0.x) > eps || std::fabs(uv0.y) > eps || std::fabs(uv1.x - 1) > eps ||
        std::fabs(uv1.y - 1) > eps)
        return {};
    const Color32 tint = c[0].color;
    if (!(tint == Color32{255, 255, 255, 255})) return {};
    const int x0 = static_cast<int>(std::round(c[0].pos.x)),
              y0 = static_cast<int>(std::round(c[0].pos.y));
    const int x1 = static_cast<int>(std::round(c[2].pos.x)),
              y1 = static_cast<int>(std::round(c[2].pos.y));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || w > page.width() || h > page.height() || x0 > 0 || y0 > 0 ||
        x1 < width || y1 < height)
        return {};
    Image whole = page.resized(w, h);
    if (w == width && h == height && x0 == 0 && y0 == 0) return whole;
    return whole.crop({-x0, -y0, width, height});
}

}  // namespace

TextureId Backdrop::texture(RenderBackend& backend, const std::shared_ptr<const Sprite>& sprite,
                            const Vertex2D (&corners)[4], int width, int height) {
    if (!sprite || !sprite->page || sprite->rect.empty() || width <= 0 || height <= 0) return 0;
    if (matches(sprite, corners, width, height)) return texture_;
    release(backend);
    // Scaled here rather than by the renderer, so the large picture never goes on the backend;
    // a whole picture shown smaller is shrunk as it is decoded, so it is never whole in memory.
    Image copy = shrunkWhole(*sprite, corners, width, height);
    if (copy.empty()) copy = stretch(*sprite, corners, width, height);
    sprite->page->releasePixels();
    if (copy.empty()) {
        Log::warning("render: the background picture could not be kept at the screen's size");
        return 0;
    }
    texture_ = backend.createTexture(copy);
    sprite_ = sprite;
    std::memcpy(corners_, corners, sizeof(corners_));
    width_ = width;
    height_ = height;
    return texture_;
}

void Backdrop::release(RenderBackend& backend) {
    if (texture_) backend.destroyTexture(texture_);
    texture_ = 0;
    sprite_.reset();
}

void Backdrop::draw(RenderBackend& backend, TextureId texture, int width, int height, Vec2 offset) {
    const float x0 = std::round(offset.x), y0 = std::round(offset.y);
    const float x1 = x0 + static_cast<float>(width), y1 = y0 + static_cast<float>(height);
    const Color32 white{255, 255, 255, 255};
    const Vertex2D quad[4] = {{{x0, y0}, white, {0, 0}},
                              {{x0, y1}, white, {0, 1}},
                              {{x1, y1}, white, {1, 1}},
                              {{x1, y0}, white, {1, 0}}};
    // Split through the top-left corner: the software renderer copies it as one rectangle.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    backend.drawTriangles(quad, 4, idx, 6, texture, BlendMode::Alpha);
}

}  // namespace eng
