/*
 * Plain value structs whose arithmetic works component by component and returns new values. Vector
 * equality goes through subtraction and sqrMagnitude, Color allows a small difference per channel,
 * and Color32 compares exactly. The lerps take t as given, without clamping it.
 */
#pragma once
// Small value types shared by every layer: 2D/3D/4D vectors, colours, angles.
// Equality of vectors is approximate (squared distance below 1e-10), matching the
// tolerance the puzzle rules were designed against; use exactEqual when you need bits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Squared, so it stands for a distance of 1e-5: points 0.000005 apart (2.5e-11) are equal, points
// 0.00002 apart (4e-10) are not. Such equality does not chain: a == b and b == c can hold while a
// != c, so do not build hash keys or a sort order on it.
constexpr float kVecEqualSqr = 1e-10f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero; nothing here checks it, and floats then give infinities or
    // NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Gives length 1, or the zero vector when the length is 1e-5 or less, which avoids dividing by
    // almost nothing: (3, 4) has length 5 and gives (0.6, 0.8).
    Vec2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The z part of the 3D cross product: positive when b lies counter-clockwise from a with y up,
    // as (1, 0) and (0, 1) give 1, and zero when they are parallel.
    static float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    // From (0, 0) to (10, 0), t = 0.25 gives (2.5, 0) and t = 1.5 runs past b to (15, 0).
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    bool operator==(Vec2 o) const { return (*this - o).sqrMagnitude() < kVecEqualSqr; }
    bool operator!=(Vec2 o) const { return !(*this == o); }
    bool exactEqual(Vec2 o) const { return x == o.x && y == o.y; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z = 0; the way back
    // needs xy(), which drops z.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Multiplies axis by axis, where operator* takes one factor for all three.
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    bool operator==(Vec3 o) const { return (*this - o).sqrMagnitude() < kVecEqualSqr; }
    bool operator!=(Vec3 o) const { return !(*this == o); }
};
constexpr Vec3 operator*(float s, Vec3 v) { return {v.x * s, v.y * s, v.z * s}; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Colour with float channels in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Transparent black, so a lerp towards it darkens the colour as well as fading it; withAlpha
    // changes the alpha alone.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color& o) const {
        // Finer than one 8-bit step (1/255, about 0.0039), so colours a single step apart still
        // differ.
        return std::fabs(r - o.r) < 1e-4f && std::fabs(g - o.g) < 1e-4f &&
               std::fabs(b - o.b) < 1e-4f && std::fabs(a - o.a) < 1e-4f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

// Colour with 8-bit channels.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static Color32 from(Color c) {
        auto q = [](float v) {
            // Clamped first so the cast stays in range: 1.2 becomes 255, and 0.5 gives 127.5,
            // which rounds to 128.
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
    bool contains(Vec2 p) const {
        // All four edges count as inside, so a point on the shared edge of two touching rectangles
        // is in both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

// Positive angles turn counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1) within float
// rounding, so compare with == and not exactEqual.
inline Vec2 rotateDegrees(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace eng
