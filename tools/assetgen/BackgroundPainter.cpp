#include "BackgroundPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "LogoPainter.h"

namespace assetgen {

namespace {

// A repeatable hash of a lattice point to 0..1.
float hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise on a lattice of the given cell size: soft blotches, like paper fibres.
float valueNoise(float x, float y, float cell, uint32_t seed) {
    float fx = x / cell, fy = y / cell;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = smooth(fx - static_cast<float>(ix)), ty = smooth(fy - static_cast<float>(iy));
    float a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
    float c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

struct Placement {
    int piece;  // index into the tangram square
    float side;
    Vec2 centre;
    float rotation;
    Color color;
};

}  // namespace

Sprite BackgroundPainter::paint() {
    Sprite s;
    s.name = "background";
    s.image = Image(kWidth, kHeight);
    Image& img = s.image;
    const float w = kWidth, h = kHeight;

    Color top = Color::rgb(0xFCF6EA), middle = Color::rgb(0xF8EEDD), bottom = Color::rgb(0xF1E0C6);
    img.paintAll([&](Vec2 p) {
        float t = p.y / h;
        return t < 0.5f ? Color::mix(top, middle, smooth(t * 2))
                        : Color::mix(middle, bottom, smooth(t * 2 - 1));
    });
    // Light falling in from the top.
    img.fill(Path().rect(0, 0, w, h),
             Image::radial({w * 0.5f, h * 0.18f}, w * 1.1f, Color::rgb(0xFFFFFF, 0.45f),
                           Color::rgb(0xFFFFFF, 0.0f)));

    // Large pieces kept to the edges so the play area in the middle stays quiet.
    const Color warm = Color::rgb(0xE8CFAE, 0.22f), pale = Color::rgb(0xFFFFFF, 0.38f),
                peach = Color::rgb(0xF3C99A, 0.16f);
    const Placement placements[] = {
        {0, 560, {60, 90}, 0.35f, warm},     // large triangle over the top-left corner
        {6, 520, {735, 330}, -0.52f, pale},  // parallelogram on the right edge
        {2, 600, {-40, 760}, 1.2f, peach},   // medium triangle on the left edge
        {5, 640, {700, 1060}, 0.3f, warm},   // square at the bottom right
        {3, 560, {150, 1250}, -0.6f, pale},  // small triangle at the bottom
        {4, 440, {520, 40}, 2.4f, peach},    // small triangle at the top
    };
    for (const Placement& pl : placements) {
        auto piece = LogoPainter::tangramSquare(pl.side)[pl.piece];
        Vec2 centroid;
        for (Vec2 p : piece) centroid = centroid + p;
        centroid = centroid / static_cast<float>(piece.size());
        std::vector<Vec2> placed;
        for (Vec2 p : piece) placed.push_back((p - centroid).rotated(pl.rotation) + pl.centre);
        img.fill(Path().roundPolygon(placed, 18), pl.color);
    }

    // Paper grain: soft blotches plus a fine dither that also hides gradient banding.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            float blotch = (valueNoise(fx, fy, 90, 7) - 0.5f) * 0.020f +
                           (valueNoise(fx, fy, 23, 11) - 0.5f) * 0.010f;
            float grain = (hash(x, y, 3) - 0.5f) * (1.6f / 255.0f);
            Color c = img.pixel(x, y);
            float d = blotch + grain;
            img.setPixel(x, y,
                         {std::clamp(c.r + d, 0.0f, 1.0f), std::clamp(c.g + d * 0.95f, 0.0f, 1.0f),
                          std::clamp(c.b + d * 0.85f, 0.0f, 1.0f), 1.0f});
        }
    }
    return s;
}

}  // namespace assetgen
