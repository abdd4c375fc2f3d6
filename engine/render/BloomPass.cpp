#include "engine/render/BloomPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace eng {

namespace {

// Box passes over the colour channels of an RGBA area, through a scratch buffer so each pass
// reads its input whole. Both buffers keep a border of `radius` black pixels all round (outside
// the picture there is no light, so glow fades at the edges instead of piling up), which lets
// the sliding sums run without edge tests; the vertical pass keeps a sum per column so both
// directions walk memory in order.
class BoxBlur {
public:
    BoxBlur(int width, int height, int radius)
        : w_(width),
          h_(height),
          r_(radius),
          stride_((width + 2 * radius) * 3),
          inverse_((1 << 16) / (2 * radius + 1)),
          data_(static_cast<size_t>(stride_) * (height + 2 * radius + 1)),
          other_(data_.size()) {}

    void load(const Image& image, RectI area) {
        for (int y = 0; y < h_; ++y) {
            const uint8_t* src = image.data() + (area.y + y) * image.pitch() + area.x * 4;
            uint8_t* dst = row(data_, y);
            for (int x = 0; x < w_; ++x)
                for (int ch = 0; ch < 3; ++ch) dst[x * 3 + ch] = src[x * 4 + ch];
        }
    }
    void store(Image& image, RectI area) {
        for (int y = 0; y < h_; ++y) {
            uint8_t* dst = image.data() + (area.y + y) * image.pitch() + area.x * 4;
            const uint8_t* src = row(data_, y);
            for (int x = 0; x < w_; ++x)
                for (int ch = 0; ch < 3; ++ch) dst[x * 4 + ch] = src[x * 3 + ch];
        }
    }

    void horizontal() {
        int span = (2 * r_ + 1) * 3;
        for (int y = 0; y < h_; ++y) {
            const uint8_t* in = row(data_, y) - r_ * 3;  // the window's first pixel, in the border
            uint8_t* out = row(other_, y);
            int sum[3] = {0, 0, 0};
            for (int k = 0; k < span; ++k) sum[k % 3] += in[k];
            for (int i = 0; i < w_ * 3; i += 3) {
                for (int ch = 0; ch < 3; ++ch) {
                    out[i + ch] = average(sum[ch]);
                    sum[ch] += in[i + span + ch] - in[i + ch];
                }
            }
        }
        data_.swap(other_);
    }

    void vertical() {
        int n = w_ * 3;
        sums_.assign(n, 0);
        for (int k = -r_; k <= r_; ++k) {
            const uint8_t* in = row(data_, k);
            for (int i = 0; i < n; ++i) sums_[i] += in[i];
        }
        for (int y = 0; y < h_; ++y) {
            uint8_t* out = row(other_, y);
            const uint8_t* enter = row(data_, y + r_ + 1);
            const uint8_t* leave = row(data_, y - r_);
            for (int i = 0; i < n; ++i) {
                out[i] = average(sums_[i]);
                sums_[i] += enter[i] - leave[i];
            }
        }
        data_.swap(other_);
    }

private:
    // The first pixel of picture row y; y may reach into the border, and one row beyond it that
    // the sliding sums read after their last output.
    uint8_t* row(std::vector<uint8_t>& b, int y) {
        return b.data() + static_cast<ptrdiff_t>(y + r_) * stride_ + r_ * 3;
    }
    uint8_t average(int sum) const {
        return static_cast<uint8_t>(std::min(255, (sum * inverse_ + (1 << 15)) >> 16));
    }

    int w_, h_, r_, stride_, inverse_;
    std::vector<uint8_t> data_, other_;
    std::vector<int> sums_;
};

constexpr int kInvisible = 2;

// Bilinear enlargement of the glow picture into the frame rectangle `area` of `out`, whose
// top-left corner is at `origin` in the frame.
void enlarge(const Image& glow, float fx, float fy, RectI area, RectI origin, Image& out) {
    int gw = glow.width(), gh = glow.height();
    auto tap = [](float s, int size, int& i0, int& i1, int& w) {
        float f = std::floor(s);
        w = static_cast<int>((s - f) * 256);
        i0 = std::clamp(static_cast<int>(f), 0, size - 1);
        i1 = std::clamp(static_cast<int>(f) + 1, 0, size - 1);
    };
    std::vector<int> x0(area.w), x1(area.w), wx(area.w);
    for (int i = 0; i < area.w; ++i) tap((area.x + i + 0.5f) / fx - 0.5f, gw, x0[i], x1[i], wx[i]);
    for (int j = 0; j < area.h; ++j) {
        int y0, y1, wy;
        tap((area.y + j + 0.5f) / fy - 0.5f, gh, y0, y1, wy);
        const uint8_t* r0 = glow.data() + y0 * glow.pitch();
        const uint8_t* r1 = glow.data() + y1 * glow.pitch();
        uint8_t* dst = out.data() + (area.y - origin.y + j) * out.pitch() + (area.x - origin.x) * 4;
        for (int i = 0; i < area.w; ++i, dst += 4) {
            const uint8_t *a = r0 + x0[i] * 4, *b = r0 + x1[i] * 4;
            const uint8_t *c = r1 + x0[i] * 4, *d = r1 + x1[i] * 4;
            for (int ch = 0; ch < 3; ++ch) {
                int top = a[ch] * (256 - wx[i]) + b[ch] * wx[i];
                int bottom = c[ch] * (256 - wx[i]) + d[ch] * wx[i];
                dst[ch] = static_cast<uint8_t>((top * (256 - wy) + bottom * wy + (1 << 15)) >> 16);
            }
        }
    }
}

bool anyLight(const Image& image, RectI area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint8_t* px = image.data() + y * image.pitch() + area.x * 4;
        for (int x = 0; x < area.w; ++x, px += 4)
            if (px[0] | px[1] | px[2]) return true;
    }
    return false;
}

}  // namespace

void BloomPass::blur(Image& image, int radius, int passes) {
    blur(image, {0, 0, image.width(), image.height()}, radius, passes);
}

void BloomPass::blur(Image& image, RectI area, int radius, int passes) {
    int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    int x1 = std::min(area.x + area.w, image.width()),
        y1 = std::min(area.y + area.h, image.height());
    if (x1 <= x0 || y1 <= y0 || radius <= 0 || passes <= 0) return;
    RectI clipped{x0, y0, x1 - x0, y1 - y0};
    BoxBlur box(clipped.w, clipped.h, radius);
    box.load(image, clipped);
    for (int p = 0; p < passes; ++p) {
        box.horizontal();
        box.vertical();
    }
    box.store(image, clipped);
}

RectI BloomPass::litArea(const Image& image) {
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = image.data() + y * image.pitch();
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* px = row + x * 4;
            if ((px[0] | px[1] | px[2]) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool BloomPass::ensure(RenderBackend& backend, int width, int height) {
    if (target_ && width == width_ && height == height_) return true;
    release(backend);
    target_ = backend.createRenderTarget(width, height);
    if (!target_) return false;
    width_ = width;
    height_ = height;
    return true;
}

void BloomPass::release(RenderBackend& backend) {
    if (target_) backend.destroyTexture(target_);
    if (picture_) backend.destroyTexture(picture_);
    target_ = picture_ = 0;
    width_ = height_ = 0;
}

bool BloomPass::apply(RenderBackend& backend, WorldRenderer& world, const WorldView& view,
                      float intensity) {
    if (intensity <= 0) return false;
    WorldView small = view.scaled(1.0f / static_cast<float>(std::max(settings_.downscale, 1)));
    if (!ensure(backend, small.width, small.height)) return false;
    TextureId frame = backend.renderTarget();
    backend.setRenderTarget(target_);
    backend.clear(Color::clear());
    world.draw(backend, small, true);
    bool drewSomething = world.lastBatchCount() > 0;
    Image glow = drewSomething ? backend.readPixels() : Image();
    backend.setRenderTarget(frame);
    if (glow.empty()) return false;

    // Only the part the glow can reach is blurred, scaled and drawn.
    RectI lit = litArea(glow);
    if (lit.empty()) return false;
    int reach = settings_.radius * settings_.passes;
    int x0 = std::max(lit.x - reach, 0), y0 = std::max(lit.y - reach, 0);
    int x1 = std::min(lit.x + lit.w + reach, glow.width());
    int y1 = std::min(lit.y + lit.h + reach, glow.height());
    lit = {x0, y0, x1 - x0, y1 - y0};
    blur(glow, lit, settings_.radius, settings_.passes);
    // The target holds colour already multiplied by coverage; scale it and add it opaque. The
    // faintest tails (kInvisible or less on every channel) are dropped so they cost no drawing.
    int scale = static_cast<int>(std::lround(settings_.gain * intensity * 256));
    for (int y = lit.y; y < lit.y + lit.h; ++y) {
        uint8_t* px = glow.data() + y * glow.pitch() + lit.x * 4;
        for (int x = 0; x < lit.w; ++x, px += 4) {
            int peak = 0;
            for (int ch = 0; ch < 3; ++ch) {
                px[ch] = static_cast<uint8_t>(std::min(255, (px[ch] * scale + 128) >> 8));
                peak = std::max(peak, static_cast<int>(px[ch]));
            }
            if (peak <= kInvisible) px[0] = px[1] = px[2] = 0;
            px[3] = 255;
        }
    }
    // Only runs of lit tiles are drawn: adding black costs the software renderer as much as
    // adding light, and a trail of glow leaves most of its bounding box dark. The runs are
    // enlarged here, from the whole glow picture so tiles meet without seams, and drawn at
    // their size, which the software renderer adds far faster than it stretches.
    float fx = static_cast<float>(view.width) / static_cast<float>(glow.width());
    float fy = static_cast<float>(view.height) / static_cast<float>(glow.height());
    auto toFrameX = [&](int x) {
        return std::min(static_cast<int>(std::lround(x * fx)), view.width);
    };
    auto toFrameY = [&](int y) {
        return std::min(static_cast<int>(std::lround(y * fy)), view.height);
    };
    runs_.clear();
    constexpr int kTile = 8;
    for (int ty = lit.y; ty < lit.y + lit.h; ty += kTile) {
        int tb = std::min(ty + kTile, lit.y + lit.h);
        int runStart = -1;
        auto endRun = [&](int end) {
            int fx0 = toFrameX(runStart), fy0 = toFrameY(ty);
            runs_.push_back({fx0, fy0, toFrameX(end) - fx0, toFrameY(tb) - fy0});
            runStart = -1;
        };
        for (int tx = lit.x; tx < lit.x + lit.w; tx += kTile) {
            int tr = std::min(tx + kTile, lit.x + lit.w);
            bool any = anyLight(glow, {tx, ty, tr - tx, tb - ty});
            if (any && runStart < 0) runStart = tx;
            if (!any && runStart >= 0) endRun(tx);
        }
        if (runStart >= 0) endRun(lit.x + lit.w);
    }
    if (runs_.empty()) return false;
    int bx0 = view.width, by0 = view.height, bx1 = 0, by1 = 0;
    for (const RectI& r : runs_) {
        bx0 = std::min(bx0, r.x);
        by0 = std::min(by0, r.y);
        bx1 = std::max(bx1, r.x + r.w);
        by1 = std::max(by1, r.y + r.h);
    }
    RectI box{bx0, by0, bx1 - bx0, by1 - by0};
    if (box.empty()) return false;
    Image large(box.w, box.h, {0, 0, 0, 255});
    for (const RectI& r : runs_) enlarge(glow, fx, fy, r, box, large);
    if (picture_)
        backend.updateTexture(picture_, large);
    else
        picture_ = backend.createTexture(large);
    if (!picture_) return false;

    Color32 white{255, 255, 255, 255};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    float bw = static_cast<float>(box.w), bh = static_cast<float>(box.h);
    for (const RectI& r : runs_) {
        float l = static_cast<float>(r.x), t = static_cast<float>(r.y);
        float rt = static_cast<float>(r.x + r.w), b = static_cast<float>(r.y + r.h);
        float u0 = (l - box.x) / bw, v0 = (t - box.y) / bh;
        float u1 = (rt - box.x) / bw, v1 = (b - box.y) / bh;
        Vertex2D v[4] = {{{l, t}, white, {u0, v0}},
                         {{rt, t}, white, {u1, v0}},
                         {{rt, b}, white, {u1, v1}},
                         {{l, b}, white, {u0, v1}}};
        backend.drawTriangles(v, 4, idx, 6, picture_, BlendMode::Additive);
    }
    return true;
}

}  // namespace eng
