/*
 * Rasterises triangles on the CPU. Each triangle adds its share of covered sample points to a
 * per-pixel buffer, and the finished buffer is blended onto the picture in one colour. GenTexture
 * does this for a list of shapes and keeps the last picture for Export2PNG, while FillTriangle
 * handles a single triangle and stores nothing.
 */
#include "content/GL2Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

GL2Texture& GL2Texture::instance() { return eng::ProcessInstance<GL2Texture>::get(); }

namespace {
constexpr int kSub = 4;  // samples per pixel side

// The colour of one picture is built in a float coverage buffer per shape, so that shared
// edges inside one shape do not leave seams, then composited over the picture.
void Composite(eng::Image& image, const std::vector<float>& coverage, eng::Color color) {
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Overlapping triangles can add up to more than 1, so coverage is capped at full.
            float cov = std::min(1.0f, coverage[static_cast<size_t>(y) * w + x]);
            if (cov <= 0) continue;
            float sa = color.a * cov;
            eng::Color32 d = image.getPixel(x, y);
            float da = d.a / 255.0f;
            // The picture stores colour not multiplied by alpha, so mix divides by the resulting
            // alpha. White at half coverage over a transparent pixel gives oa = 0.5 and (1 * 0.5 +
            // 0) / 0.5 = 1: still white, just half transparent.
            float oa = sa + da * (1 - sa);
            auto mix = [&](float s, uint8_t dc) {
                float dv = dc / 255.0f;
                return oa > 0 ? (s * sa + dv * da * (1 - sa)) / oa : 0.0f;
            };
            image.setPixel(
                x, y,
                eng::Color32::from({mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), oa}));
        }
}

void Accumulate(std::vector<float>& coverage, int w, int h, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c) {
    // Converting NaN or infinity to int is undefined, so such a triangle is dropped before its box
    // is computed.
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
          std::isfinite(c.x) && std::isfinite(c.y)))
        return;
    float area = eng::Vec2::cross(b - a, c - a);
    if (std::fabs(area) < 1e-9f) return;
    // inside() accepts points on the positive side of each edge, so a triangle wound the other way
    // would get no hits without this swap.
    if (area < 0) std::swap(b, c);
    // The box is clipped to the picture, which keeps the buffer index in range.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    // Each pixel has 16 samples worth 1/16 each, so 8 hits add 0.5.
    const float step = 1.0f / kSub, weight = 1.0f / (kSub * kSub);
    // Top-left fill rule on sample points: a sample on an edge shared by two triangles of the
    // same shape is counted once.
    auto inside = [](eng::Vec2 p, eng::Vec2 e0, eng::Vec2 e1) {
        float v = eng::Vec2::cross(e1 - e0, p - e0);
        if (v != 0) return v > 0;
        eng::Vec2 d = e1 - e0;
        // Neighbouring triangles run their shared edge in opposite directions, so d changes sign
        // between them and exactly one of the two accepts the sample.
        return d.y < 0 || (d.y == 0 && d.x > 0);
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit in the middle of their sub-cells: pixel 0 is sampled at 0.125,
                    // 0.375, 0.625 and 0.875.
                    eng::Vec2 p{x + (sx + 0.5f) * step, y + (sy + 0.5f) * step};
                    if (inside(p, a, b) && inside(p, b, c) && inside(p, c, a)) ++hits;
                }
            if (hits) coverage[static_cast<size_t>(y) * w + x] += hits * weight;
        }
}
// A null list and one that is too short both give black.
eng::Color colorAt(const std::vector<eng::Color>* colors, size_t i) {
    return colors && i < colors->size() ? (*colors)[i] : eng::Color::black();
}
}  // namespace

// Each call blends on its own, so two triangles meeting inside a pixel do not add up: two opaque
// halves give 0.5 + 0.5 * 0.5 = 0.75 alpha, not 1. GenTexture avoids this with its shared buffer.
void FillTriangle(eng::Image& image, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Color color) {
    std::vector<float> coverage(static_cast<size_t>(image.width()) * image.height(), 0.0f);
    Accumulate(coverage, image.width(), image.height(), a, b, c);
    Composite(image, coverage, color);
}

std::optional<eng::Image> GL2Texture::GenTexture(const std::vector<ShapeDate>& datas, float width,
                                                 float height,
                                                 const std::vector<eng::Color>* colors) {
    if (datas.empty()) {
        eng::Log::info("--mesh list cant be null");
        // Dropping the earlier picture keeps a later Export2PNG from writing it in place of this
        // one.
        texture_.reset();
        return std::nullopt;
    }
    lvAnswerList = datas;
    int w = static_cast<int>(width), h = static_cast<int>(height);
    eng::Image image(w, h, {0, 0, 0, 0});
    if (!image.empty()) {
        std::vector<float> coverage(static_cast<size_t>(w) * h, 0.0f);
        // Shapes of one colour that follow each other share a coverage buffer, so the edges
        // where they touch leave no seam (black thumbnails are one colour throughout).
        for (size_t i = 0; i < datas.size(); ++i) {
            const ShapeDate& s = datas[i];
            eng::Color color = colorAt(colors, i);
            auto pts = s.GetAbsVerts(true);
            for (const Triangle& t : s.triangles) {
                bool valid = true;
                // A triangle with an index outside the vertex list is left out, and the rest of
                // the shape is still drawn.
                for (int k : t.vertexes)
                    valid = valid && k >= 0 && k < static_cast<int>(pts.size());
                if (!valid) continue;
                Accumulate(coverage, w, h, pts[t.vertexes[0]], pts[t.vertexes[1]],
                           pts[t.vertexes[2]]);
            }
            bool last = i + 1 == datas.size();
            // The buffer is blended and cleared when the next colour differs or the list ends.
            // Colours A, A, B make two blends, after the second and the third shape.
            if (last || colorAt(colors, i + 1) != color) {
                Composite(image, coverage, color);
                std::fill(coverage.begin(), coverage.end(), 0.0f);
            }
        }
    }
    // image is moved from here, so the lines below must use texture_.
    texture_ = image.empty() ? std::nullopt : std::optional<eng::Image>(std::move(image));
    eng::Log::info(texture_ ? "--Gen texture not null" : "--Gen texture null");
    return texture_;
}

bool GL2Texture::Export2PNG(const std::string& path) const {
    if (!texture_) return false;
    return eng::PngCodec::save(*texture_, path + ".png");
}
