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
// directions walk memory in order. The buffers hold 16-bit values: byte stores would make the
// compiler reload everything after each one.
class BoxBlur {
public:
    // The buffers are the caller's, so a frame loop reuses their memory.
    BoxBlur(int width, int height, int radius, std::vector<uint16_t>& a, std::vector<uint16_t>& b)
        : w_(width),
          h_(height),
          r_(radius),
          stride_((width + 2 * radius) * 3),
          inverse_((1 << 16) / (2 * radius + 1)),
          data_(a),
          other_(b) {
        size_t n = static_cast<size_t>(stride_) * (height + 2 * radius + 1);
        data_.assign(n, 0);
        other_.assign(n, 0);
    }

    void load(const Image& image, RectI area) {
        for (int y = 0; y < h_; ++y) {
            const uint8_t* src = image.data() + (area.y + y) * image.pitch() + area.x * 4;
            uint16_t* dst = row(data_, y);
            for (int x = 0; x < w_; ++x)
                for (int ch = 0; ch < 3; ++ch) dst[x * 3 + ch] = src[x * 4 + ch];
        }
    }
    void store(Image& image, RectI area) {
        for (int y = 0; y < h_; ++y) {
            uint8_t* dst = image.data() + (area.y + y) * image.pitch() + area.x * 4;
            const uint16_t* src = row(data_, y);
            for (int x = 0; x < w_; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    dst[x * 4 + ch] = static_cast<uint8_t>(src[x * 3 + ch]);
        }
    }

    void horizontal() {
        const int span = (2 * r_ + 1) * 3, n = w_ * 3, inv = inverse_;
        for (int y = 0; y < h_; ++y) {
            const uint16_t* in = row(data_, y) - r_ * 3;  // the window's first pixel, in the border
            uint16_t* out = row(other_, y);
            int s0 = 0, s1 = 0, s2 = 0;
            for (int k = 0; k < span; k += 3) {
                s0 += in[k];
                s1 += in[k + 1];
                s2 += in[k + 2];
            }
            for (int i = 0; i < n; i += 3) {
                out[i] = average(s0, inv);
                out[i + 1] = average(s1, inv);
                out[i + 2] = average(s2, inv);
                s0 += in[i + span] - in[i];
                s1 += in[i + span + 1] - in[i + 1];
                s2 += in[i + span + 2] - in[i + 2];
            }
        }
        data_.swap(other_);
    }

    void vertical() {
        const int n = w_ * 3, inv = inverse_;
        sums_.assign(n, 0);
        int* sums = sums_.data();
        for (int k = -r_; k <= r_; ++k) {
            const uint16_t* in = row(data_, k);
            for (int i = 0; i < n; ++i) sums[i] += in[i];
        }
        for (int y = 0; y < h_; ++y) {
            uint16_t* out = row(other_, y);
            const uint16_t* enter = row(data_, y + r_ + 1);
            const uint16_t* leave = row(data_, y - r_);
            for (int i = 0; i < n; ++i) {
                out[i] = average(sums[i], inv);
                sums[i] += enter[i] - leave[i];
            }
        }
        data_.swap(other_);
    }

private:
    // The first pixel of picture row y; y may reach into the border, and one row beyond it that
    // the sliding sums read after their last output.
    uint16_t* row(std::vector<uint16_t>& b, int y) {
        return b.data() + static_cast<ptrdiff_t>(y + r_) * stride_ + r_ * 3;
    }
    static uint16_t average(int sum, int inverse) {
        return static_cast<uint16_t>(std::min(255, (sum * inverse + (1 << 15)) >> 16));
    }

    int w_, h_, r_, stride_, inverse_;
    std::vector<uint16_t>& data_;
    std::vector<uint16_t>& other_;
    std::vector<int> sums_;
};

constexpr int kInvisible = 3;
// Glow pixels; thinner lines would come and go as the renderer rounds them to whole pixels.
constexpr float kMinGlowLine = 1.5f;

// Bilinear enlargement by a whole factor: glow pixel k covers frame pixels k*f .. k*f+f-1, and
// frame pixel k*f+m samples between glow pixels k+offset[m] and the next one with weight[m]
// (of 256) on the next. Rows are enlarged across once, opaque, and then mixed down the run in
// one flat loop.
class Enlarger {
public:
    Enlarger(const Image& glow, int factor) : glow_(glow), f_(factor) {
        for (int m = 0; m < f_; ++m) {
            float u = (m + 0.5f) / f_ - 0.5f;
            offset_.push_back(u < 0 ? -1 : 0);
            weight_.push_back(static_cast<int>(std::lround((u < 0 ? u + 1 : u) * 256)));
        }
    }

    // Fills the frame rectangle `area` of out, whose pixel (0, 0) is frame pixel `origin`.
    void run(RectI area, Vec2 origin, Image& out) {
        rows_[0].index = rows_[1].index = -1;
        // Where each frame column of the run samples the glow, for every row of the run.
        const int last = glow_.width() - 1;
        left_.resize(area.w);
        right_.resize(area.w);
        weightRight_.resize(area.w);
        for (int i = 0; i < area.w; ++i) {
            int x = area.x + i, m = x % f_, k = x / f_ + offset_[m];
            left_[i] = std::clamp(k, 0, last) * 4;
            right_[i] = (k < 0 ? std::clamp(k, 0, last) : std::min(std::max(k, 0) + 1, last)) * 4;
            weightRight_[i] = weight_[m];
        }
        const int n = area.w * 4;
        for (int y = area.y; y < area.y + area.h; ++y) {
            int m = y % f_, r0 = y / f_ + offset_[m];
            const uint16_t* top = across(r0, area, 0).data();
            const uint16_t* bottom = across(r0 + 1, area, 1).data();
            const int wb = weight_[m], wt = 256 - wb;
            uint8_t* dst = out.data() + (y - static_cast<int>(origin.y)) * out.pitch() +
                           (area.x - static_cast<int>(origin.x)) * 4;
            for (int i = 0; i < n; ++i)
                dst[i] = static_cast<uint8_t>((top[i] * wt + bottom[i] * wb + (1 << 15)) >> 16);
        }
    }

private:
    struct Row {
        int index = -1;
        std::vector<uint16_t> values;  // four channels per frame pixel, times 256
    };

    // Glow row r (clamped to the picture) enlarged across the area, kept in slot `slot`. Going
    // down a run, the bottom row becomes the next top one.
    const std::vector<uint16_t>& across(int r, RectI area, int slot) {
        r = std::clamp(r, 0, glow_.height() - 1);
        if (rows_[slot].index == r) return rows_[slot].values;
        if (slot == 0 && rows_[1].index == r) {
            std::swap(rows_[0], rows_[1]);
            return rows_[0].values;
        }
        Row& row = rows_[slot];
        row.index = r;
        row.values.resize(static_cast<size_t>(area.w) * 4);
        uint16_t* values = row.values.data();
        const uint8_t* src = glow_.data() + r * glow_.pitch();
        for (int i = 0; i < area.w; ++i) {
            const uint8_t* a = src + left_[i];
            const uint8_t* b = src + right_[i];
            int w = weightRight_[i], wl = 256 - w;
            values[i * 4] = static_cast<uint16_t>(a[0] * wl + b[0] * w);
            values[i * 4 + 1] = static_cast<uint16_t>(a[1] * wl + b[1] * w);
            values[i * 4 + 2] = static_cast<uint16_t>(a[2] * wl + b[2] * w);
            values[i * 4 + 3] = 255 * 256;
        }
        return row.values;
    }

    const Image& glow_;
    int f_;
    std::vector<int> offset_, weight_;
    std::vector<int> left_, right_, weightRight_;  // per column of the current run
    Row rows_[2];
};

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
    std::vector<uint16_t> a, b;
    blur(image, area, radius, passes, a, b);
}

void BloomPass::blur(Image& image, RectI area, int radius, int passes, std::vector<uint16_t>& a,
                     std::vector<uint16_t>& b) {
    int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    int x1 = std::min(area.x + area.w, image.width()),
        y1 = std::min(area.y + area.h, image.height());
    if (x1 <= x0 || y1 <= y0 || radius <= 0 || passes <= 0) return;
    RectI clipped{x0, y0, x1 - x0, y1 - y0};
    BoxBlur box(clipped.w, clipped.h, radius, a, b);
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
    large_ = Image();
    probe_.reset();
    lastGlow_.reset(0, 0);
    lastDrew_ = false;
}

bool BloomPass::sameAsLast(RenderBackend& backend, WorldRenderer& world, const WorldView& small,
                           float intensity) {
    if (!probe_ || &probe_->target() != &backend) probe_ = std::make_unique<FrameRecorder>(backend);
    // Drawn on the screen's side, so the probe keeps it and nothing reaches the backend.
    probe_->begin(backend.renderTarget() == 0);
    if (!probe_->recording()) return false;
    world.draw(*probe_, small, true, kMinGlowLine);
    RecordedFrame& now = probe_->frame();
    bool same = lastIntensity_ == intensity && lastCenter_.exactEqual(small.center) &&
                lastPixelsPerUnit_ == small.pixelsPerUnit && now.width() == lastGlow_.width() &&
                now.height() == lastGlow_.height() &&
                now.commands().size() == lastGlow_.commands().size();
    for (size_t i = 0; same && i < now.commands().size(); ++i)
        same = now.sameCommand(now.commands()[i], lastGlow_, lastGlow_.commands()[i]);
    lastGlow_.swap(now);
    lastIntensity_ = intensity;
    lastCenter_ = small.center;
    lastPixelsPerUnit_ = small.pixelsPerUnit;
    return same;
}

void BloomPass::addGlow(RenderBackend& backend) {
    Color32 white{255, 255, 255, 255};
    // Split along the diagonal from the top-left corner: SDL 2.26's software renderer copies
    // an upright textured rectangle split that way, and crashes on one split the other way.
    int idx[6] = {0, 1, 2, 0, 2, 3};
    float lw = static_cast<float>(large_.width()), lh = static_cast<float>(large_.height());
    for (const RectI& r : runs_) {
        float l = static_cast<float>(r.x), t = static_cast<float>(r.y);
        float rt = static_cast<float>(r.x + r.w), b = static_cast<float>(r.y + r.h);
        float u0 = (l - origin_.x) / lw, v0 = (t - origin_.y) / lh;
        float u1 = (rt - origin_.x) / lw, v1 = (b - origin_.y) / lh;
        Vertex2D v[4] = {{{l, t}, white, {u0, v0}},
                         {{rt, t}, white, {u1, v0}},
                         {{rt, b}, white, {u1, v1}},
                         {{l, b}, white, {u0, v1}}};
        backend.drawTriangles(v, 4, idx, 6, picture_, BlendMode::Additive);
    }
}

namespace {

// The glow picture covers the frame in whole blocks of d x d frame pixels, so each of its
// pixels enlarges to exactly one block.
WorldView glowView(const WorldView& view, int d) {
    WorldView small = view;
    small.pixelsPerUnit = view.pixelsPerUnit / static_cast<float>(d);
    small.width = (view.width + d - 1) / d;
    small.height = (view.height + d - 1) / d;
    small.center.x += static_cast<float>(small.width * d - view.width) / (2 * view.pixelsPerUnit);
    small.center.y -= static_cast<float>(small.height * d - view.height) / (2 * view.pixelsPerUnit);
    return small;
}

// The area grown by the blur's reach, inside the picture.
RectI withReach(RectI lit, int reach, const Image& glow) {
    int x0 = std::max(lit.x - reach, 0), y0 = std::max(lit.y - reach, 0);
    int x1 = std::min(lit.x + lit.w + reach, glow.width());
    int y1 = std::min(lit.y + lit.h + reach, glow.height());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The target holds colour already multiplied by coverage; scale it (by scale / 256). The
// faintest tails (kInvisible or less on every channel) are dropped so they cost no drawing.
void brighten(Image& glow, RectI lit, int scale) {
    for (int y = lit.y; y < lit.y + lit.h; ++y) {
        uint8_t* px = glow.data() + y * glow.pitch() + lit.x * 4;
        for (int x = 0; x < lit.w; ++x, px += 4) {
            int peak = 0;
            for (int ch = 0; ch < 3; ++ch) {
                px[ch] = static_cast<uint8_t>(std::min(255, (px[ch] * scale + 128) >> 8));
                peak = std::max(peak, static_cast<int>(px[ch]));
            }
            if (peak <= kInvisible) px[0] = px[1] = px[2] = 0;
        }
    }
}

}  // namespace

bool BloomPass::apply(RenderBackend& backend, WorldRenderer& world, const WorldView& view,
                      float intensity) {
    if (intensity <= 0) return false;
    int d = std::max(settings_.downscale, 1);
    WorldView small = glowView(view, d);
    if (!ensure(backend, small.width, small.height)) return false;
    if (sameAsLast(backend, world, small, intensity)) {
        if (lastDrew_) addGlow(backend);
        return lastDrew_;
    }
    lastDrew_ = false;
    Image glow = drawGlow(backend, world, small);
    if (glow.empty()) return false;

    // Only the part the glow can reach is blurred, scaled and drawn.
    RectI lit = litArea(glow);
    if (lit.empty()) return false;
    lit = withReach(lit, settings_.radius * settings_.passes, glow);
    blur(glow, lit, settings_.radius, settings_.passes, blurA_, blurB_);
    brighten(glow, lit, static_cast<int>(std::lround(settings_.gain * intensity * 256)));
    findLitRuns(glow, lit, d, view);
    if (runs_.empty()) return false;
    if (!uploadRuns(backend, glow, d, view)) return false;
    addGlow(backend);
    lastDrew_ = true;
    return true;
}

Image BloomPass::drawGlow(RenderBackend& backend, WorldRenderer& world, const WorldView& small) {
    TextureId frame = backend.renderTarget();
    backend.setRenderTarget(target_);
    backend.clear(Color::clear());
    world.draw(backend, small, true, kMinGlowLine);
    bool drewSomething = world.lastBatchCount() > 0;
    Image glow = drewSomething ? backend.readPixels() : Image();
    backend.setRenderTarget(frame);
    return glow;
}

// Only runs of lit tiles are drawn: adding black costs the software renderer as much as
// adding light, and a trail of glow leaves most of its bounding box dark.
void BloomPass::findLitRuns(const Image& glow, RectI lit, int d, const WorldView& view) {
    runs_.clear();
    constexpr int kTile = 2;
    size_t rowStart = 0;  // the previous tile row's first run
    for (int ty = lit.y; ty < lit.y + lit.h; ty += kTile) {
        int tb = std::min(ty + kTile, lit.y + lit.h);
        int runStart = -1;
        size_t thisRow = runs_.size();
        auto endRun = [&](int end) {
            int fx0 = runStart * d, fy0 = ty * d;
            int fx1 = std::min(end * d, view.width), fy1 = std::min(tb * d, view.height);
            runStart = -1;
            if (fx1 <= fx0 || fy1 <= fy0) return;
            // A run straight below one of the row above continues it: one draw, not two.
            for (size_t k = rowStart; k < thisRow; ++k) {
                RectI& above = runs_[k];
                if (above.x == fx0 && above.w == fx1 - fx0 && above.y + above.h == fy0) {
                    above.h = fy1 - above.y;
                    runs_.push_back(above);  // kept in this row's list for the next row
                    runs_[k].w = 0;
                    return;
                }
            }
            runs_.push_back({fx0, fy0, fx1 - fx0, fy1 - fy0});
        };
        for (int tx = lit.x; tx < lit.x + lit.w; tx += kTile) {
            int tr = std::min(tx + kTile, lit.x + lit.w);
            bool any = anyLight(glow, {tx, ty, tr - tx, tb - ty});
            if (any && runStart < 0) runStart = tx;
            if (!any && runStart >= 0) endRun(tx);
        }
        if (runStart >= 0) endRun(lit.x + lit.w);
        rowStart = thisRow;
    }
    std::erase_if(runs_, [](const RectI& r) { return r.w == 0; });
}

// The runs are enlarged here from the whole glow picture, so tiles meet without seams, and
// drawn at their size, which the software renderer adds far faster than it stretches.
bool BloomPass::uploadRuns(RenderBackend& backend, const Image& glow, int d,
                           const WorldView& view) {
    int bx0 = view.width, by0 = view.height, bx1 = 0, by1 = 0;
    for (const RectI& r : runs_) {
        bx0 = std::min(bx0, r.x);
        by0 = std::min(by0, r.y);
        bx1 = std::max(bx1, r.x + r.w);
        by1 = std::max(by1, r.y + r.h);
    }
    // The enlarged picture only grows, so it is rarely made again; only the runs are written
    // and drawn, the rest of it is never looked at.
    if (large_.width() < bx1 - bx0 || large_.height() < by1 - by0)
        large_ = Image(std::max(large_.width(), bx1 - bx0), std::max(large_.height(), by1 - by0));
    Vec2 origin{static_cast<float>(bx0), static_cast<float>(by0)};
    Enlarger enlarger(glow, d);
    for (const RectI& r : runs_) enlarger.run(r, origin, large_);
    if (picture_)
        backend.updateTexture(picture_, large_);
    else
        picture_ = backend.createTexture(large_);
    if (!picture_) return false;
    origin_ = origin;
    return true;
}

}  // namespace eng
