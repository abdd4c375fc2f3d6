#pragma once
// Points and vectors of the tangram lattice with exact predicates.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "levelgen/LatticeNum.h"

namespace levelgen {

struct LatticePoint {
    LatticeNum x;
    LatticeNum y;

    constexpr LatticePoint operator+(LatticePoint o) const { return {x + o.x, y + o.y}; }
    constexpr LatticePoint operator-(LatticePoint o) const { return {x - o.x, y - o.y}; }
    constexpr LatticePoint operator-() const { return {-x, -y}; }
    constexpr bool operator==(const LatticePoint&) const = default;
    // Order of the integer representation, for containers only (not geometric).
    constexpr bool operator<(const LatticePoint& o) const {
        if (x.a != o.x.a) return x.a < o.x.a;
        if (x.b != o.x.b) return x.b < o.x.b;
        if (y.a != o.y.a) return y.a < o.y.a;
        return y.b < o.y.b;
    }
    double dx() const { return x.value(); }
    double dy() const { return y.value(); }
};

using Polygon = std::vector<LatticePoint>;

struct LatticePointHash {
    size_t operator()(const LatticePoint& p) const {
        uint64_t h = static_cast<uint32_t>(p.x.a);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(p.x.b);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(p.y.a);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(p.y.b);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// Geometric order: by x value, then by y value.
int compareXY(LatticePoint p, LatticePoint q);

// Twice the cross product u × v and twice the dot product u · v, exact.
Surd cross2(LatticePoint u, LatticePoint v);
Surd dot2(LatticePoint u, LatticePoint v);

// Sign of the turn p → q → r: 1 left (counter-clockwise, y up), −1 right, 0 collinear.
int orient(LatticePoint p, LatticePoint q, LatticePoint r);

// True when s lies on the closed segment pq.
bool onSegment(LatticePoint s, LatticePoint p, LatticePoint q);
// True when s lies on the segment pq but is neither end.
bool strictlyInsideSegment(LatticePoint s, LatticePoint p, LatticePoint q);

// Rotation by +45° (counter-clockwise, y up). Exact for vectors whose two √2/2 parts have
// equal parity, which holds for every difference of lattice corners built from piece edges.
bool canRotate45(LatticePoint v);
LatticePoint rotate45(LatticePoint v);
LatticePoint rotate45(LatticePoint v, int steps);
LatticePoint mirrorX(LatticePoint v);

// Index 0..7 of the 45° direction of v (0 = +x, 2 = +y), or −1 when v is not along one.
int directionOf(LatticePoint v);

// Twice the signed area (positive when counter-clockwise, y up), exact.
Surd doubledSignedArea2(const Polygon& poly);  // equals 4 × signed area
double area(const Polygon& poly);

}  // namespace levelgen
