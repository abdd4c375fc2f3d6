/*
 * Gives the painters small value types whose operations return new values and change nothing in
 * place. Angles are in radians, and because y points down, a growing angle turns clockwise on
 * screen. Interpolation and colour components are not clamped, so callers keep them in range.
 */
#pragma once
// Plain 2D points and colours for the asset painters. Images use pixel units with y down.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    float length() const { return std::sqrt(x * x + y * y); }
    // A vector too short to have a reliable direction gives zero instead of a division by almost
    // nothing.
    Vec2 normalized() const {
        float l = length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    // The left-hand normal in a y-down frame.
    constexpr Vec2 perp() const { return {-y, x}; }
    // With y down, (1, 0) turned by kPi / 2 becomes (0, 1), which points down the screen.
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
};

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies clockwise of a on screen: (1, 0) and (0, 1) give 1.
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec2 polar(float radius, float radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // Takes 0xRRGGBB and ignores higher bits, so alpha has to come separately: 0xDE7501 gives 222,
    // 117 and 1, each divided by 255.
    static constexpr Color rgb(uint32_t hex, float alpha = 1.0f) {
        return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f,
                alpha};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Blends alpha like the other components and does not weight the colours by it, so a fully
    // transparent end still lends its colour to the middle.
    static Color mix(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
};

namespace palette {
constexpr Color kBrown = Color::rgb(0x533D30);
constexpr Color kOrange = Color::rgb(0xDE7501);
constexpr Color kWhite = Color::rgb(0xFFFFFF);
}  // namespace palette

}  // namespace assetgen
