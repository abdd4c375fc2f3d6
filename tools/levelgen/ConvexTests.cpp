#include "levelgen/ConvexTests.h"

#include <algorithm>

namespace levelgen {

Bounds Bounds::of(const Polygon& poly) {
    Bounds b{1e300, 1e300, -1e300, -1e300};
    for (const auto& p : poly) {
        const double x = p.dx(), y = p.dy();
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
    }
    return b;
}

namespace {

// Some edge line of `a` has all of `b` on its closed outer side.
bool separatedByEdgeOf(const Polygon& a, const Polygon& b) {
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
        const LatticePoint& p = a[i];
        const LatticePoint& q = a[(i + 1) % n];
        bool allOutside = true;
        for (const auto& v : b) {
            if (orient(p, q, v) > 0) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) return true;
    }
    return false;
}

}  // namespace

bool interiorsOverlap(const Polygon& a, const Polygon& b) {
    return !separatedByEdgeOf(a, b) && !separatedByEdgeOf(b, a);
}

bool pointInClosedPolygon(LatticePoint p, const Polygon& poly) {
    const size_t n = poly.size();
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        const LatticePoint& a = poly[i];
        const LatticePoint& b = poly[(i + 1) % n];
        if (onSegment(p, a, b)) return true;
        const bool aAbove = compare(a.y, p.y) > 0;
        const bool bAbove = compare(b.y, p.y) > 0;
        if (aAbove == bAbove) continue;
        // The edge crosses the horizontal line through p; count it when it passes right of p.
        const int side = orient(a, b, p);
        if ((bAbove && side > 0) || (aAbove && side < 0)) inside = !inside;
    }
    return inside;
}

bool segmentMeetsInterior(LatticePoint s0, LatticePoint s1, const Polygon& convex) {
    const size_t n = convex.size();
    for (size_t i = 0; i < n; ++i) {
        const LatticePoint& p = convex[i];
        const LatticePoint& q = convex[(i + 1) % n];
        if (orient(p, q, s0) <= 0 && orient(p, q, s1) <= 0) return false;
    }
    bool anyLeft = false, anyRight = false;
    for (const auto& v : convex) {
        const int o = orient(s0, s1, v);
        anyLeft = anyLeft || o > 0;
        anyRight = anyRight || o < 0;
    }
    return anyLeft && anyRight;
}

bool convexInside(const Polygon& convex, const Polygon& simple) {
    for (const auto& v : convex)
        if (!pointInClosedPolygon(v, simple)) return false;
    const size_t n = simple.size();
    for (size_t i = 0; i < n; ++i)
        if (segmentMeetsInterior(simple[i], simple[(i + 1) % n], convex)) return false;
    // No outline edge enters the piece, so its interior is wholly inside or wholly outside;
    // its vertex average tells which (both scaled by the vertex count to stay exact).
    const int32_t k = static_cast<int32_t>(convex.size());
    LatticePoint sum;
    for (const auto& v : convex) sum = sum + v;
    Polygon scaled = simple;
    for (auto& v : scaled) v = {v.x * k, v.y * k};
    return pointInClosedPolygon(sum, scaled);
}

}  // namespace levelgen
