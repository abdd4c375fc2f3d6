#include "engine/render/BloomPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace eng {

namespace {

// One box pass along a line of `count` pixels `stride` bytes apart, on three channels. Outside
// the picture there is no light, so glow fades at the edges instead of piling up.
void boxLine(uint8_t* first, int count, int stride, int radius, std::vector<int>& scratch) {
    int window = 2 * radius + 1;
    scratch.resize(static_cast<size_t>(count) * 3);
    for (int ch = 0; ch < 3; ++ch) {
        int sum = 0;
        for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += first[i * stride + ch];
        for (int i = 0; i < count; ++i) {
            scratch[static_cast<size_t>(i) * 3 + ch] = (sum + window / 2) / window;
            int enter = i + radius + 1, leave = i - radius;
            if (enter < count) sum += first[enter * stride + ch];
            if (leave >= 0) sum -= first[leave * stride + ch];
        }
    }
    for (int i = 0; i < count; ++i)
        for (int ch = 0; ch < 3; ++ch)
            first[i * stride + ch] = static_cast<uint8_t>(scratch[static_cast<size_t>(i) * 3 + ch]);
}

}  // namespace

void BloomPass::blur(Image& image, int radius, int passes) {
    if (image.empty() || radius <= 0) return;
    std::vector<int> scratch;
    int w = image.width(), h = image.height(), pitch = image.pitch();
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y) boxLine(image.data() + y * pitch, w, 4, radius, scratch);
        for (int x = 0; x < w; ++x) boxLine(image.data() + x * 4, h, pitch, radius, scratch);
    }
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

    blur(glow, settings_.radius, settings_.passes);
    // The target holds colour already multiplied by coverage; scale it and add it opaque.
    float scale = settings_.gain * intensity;
    uint8_t* px = glow.data();
    for (size_t i = 0; i < glow.byteSize(); i += 4) {
        for (int ch = 0; ch < 3; ++ch)
            px[i + ch] = static_cast<uint8_t>(std::min(255.0f, std::round(px[i + ch] * scale)));
        px[i + 3] = 255;
    }
    RectI lit = litArea(glow);
    if (lit.empty()) return false;
    if (picture_)
        backend.updateTexture(picture_, glow);
    else
        picture_ = backend.createTexture(glow);
    if (!picture_) return false;

    float fx = static_cast<float>(view.width) / glow.width();
    float fy = static_cast<float>(view.height) / glow.height();
    float u0 = static_cast<float>(lit.x) / glow.width(),
          v0 = static_cast<float>(lit.y) / glow.height();
    float u1 = static_cast<float>(lit.x + lit.w) / glow.width();
    float v1 = static_cast<float>(lit.y + lit.h) / glow.height();
    float x0 = lit.x * fx, y0 = lit.y * fy, x1 = (lit.x + lit.w) * fx, y1 = (lit.y + lit.h) * fy;
    Color32 white{255, 255, 255, 255};
    Vertex2D v[4] = {{{x0, y0}, white, {u0, v0}},
                     {{x1, y0}, white, {u1, v0}},
                     {{x1, y1}, white, {u1, v1}},
                     {{x0, y1}, white, {u0, v1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    backend.drawTriangles(v, 4, idx, 6, picture_, BlendMode::Additive);
    return true;
}

}  // namespace eng
