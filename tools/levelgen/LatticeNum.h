#pragma once
// Exact numbers of the tangram lattice: a + b·h with h = √2/2 and integers a, b.
// Coordinates of every piece corner in every 45° orientation are pairs of these, so
// sums and differences stay exact; products are carried as Surd values (below).
#include <cstdint>
#include <functional>

namespace levelgen {

inline constexpr double kHalfSqrt2 = 0.70710678118654752440;

// p + q·√2 with integers p, q: the exact value of twice a product of two lattice numbers.
struct Surd {
    int64_t p = 0;
    int64_t q = 0;

    constexpr Surd operator+(Surd o) const { return {p + o.p, q + o.q}; }
    constexpr Surd operator-(Surd o) const { return {p - o.p, q - o.q}; }
    constexpr Surd operator-() const { return {-p, -q}; }
    constexpr bool operator==(const Surd&) const = default;
    constexpr bool isZero() const { return p == 0 && q == 0; }
    // Exact sign: √2 is irrational, so the value is zero only when p = q = 0.
    int sign() const;
    double value() const {
        return static_cast<double>(p) + static_cast<double>(q) * 1.41421356237309504880;
    }
};

struct LatticeNum {
    int32_t a = 0;  // integer part
    int32_t b = 0;  // multiple of √2/2

    constexpr LatticeNum() = default;
    constexpr LatticeNum(int32_t a_, int32_t b_) : a(a_), b(b_) {}
    static constexpr LatticeNum integer(int32_t v) { return {v, 0}; }

    constexpr LatticeNum operator+(LatticeNum o) const { return {a + o.a, b + o.b}; }
    constexpr LatticeNum operator-(LatticeNum o) const { return {a - o.a, b - o.b}; }
    constexpr LatticeNum operator-() const { return {-a, -b}; }
    constexpr LatticeNum operator*(int32_t k) const { return {a * k, b * k}; }
    constexpr bool operator==(const LatticeNum&) const = default;

    double value() const { return a + b * kHalfSqrt2; }
    // Twice the value as a surd: 2a + b·√2.
    constexpr Surd doubled() const { return {2 * int64_t{a}, int64_t{b}}; }
    int sign() const { return doubled().sign(); }
};

// Exact order of values (not of the integer pairs).
int compare(LatticeNum x, LatticeNum y);

// 2·x·y, exact.
constexpr Surd doubledProduct(LatticeNum x, LatticeNum y) {
    const int64_t a = x.a, b = x.b, c = y.a, d = y.b;
    return {2 * a * c + b * d, a * d + b * c};
}

}  // namespace levelgen
