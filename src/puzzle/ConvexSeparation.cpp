#include "puzzle/ConvexSeparation.h"

#include <cstdint>
#include <cstdlib>

namespace ConvexSeparation {

namespace {

// Products of coordinates below this stay exact in 64 bits, sums of two of them too.
constexpr ClipperLib::cInt kLimit = ClipperLib::cInt(1) << 30;

// The line of some edge of `edges` has all of `edges` on one side and all of `other` on the
// other side or on it (for convex polygons some edge's line separates any two that share no
// inner point).
bool SeparatedByAnEdgeOf(const ClipperLib::Path& edges, const ClipperLib::Path& other) {
    const size_t n = edges.size();
    for (size_t i = 0; i < n; ++i) {
        const ClipperLib::IntPoint& p = edges[i];
        const ClipperLib::IntPoint& q = edges[(i + 1) % n];
        const int64_t nx = q.Y - p.Y, ny = p.X - q.X;  // a normal of the edge
        if (nx == 0 && ny == 0) continue;
        int64_t ownMin = 0, ownMax = 0;
        bool first = true;
        for (const auto& v : edges) {
            const int64_t d = nx * (v.X - p.X) + ny * (v.Y - p.Y);
            if (first || d < ownMin) ownMin = d;
            if (first || d > ownMax) ownMax = d;
            first = false;
        }
        int64_t otherMin = 0, otherMax = 0;
        first = true;
        for (const auto& v : other) {
            const int64_t d = nx * (v.X - p.X) + ny * (v.Y - p.Y);
            if (first || d < otherMin) otherMin = d;
            if (first || d > otherMax) otherMax = d;
            first = false;
        }
        if (otherMin >= ownMax || otherMax <= ownMin) return true;
    }
    return false;
}

}  // namespace

bool IsConvex(const ClipperLib::Path& polygon) {
    const size_t n = polygon.size();
    if (n < 3) return false;
    for (const auto& p : polygon)
        if (std::llabs(p.X) >= kLimit || std::llabs(p.Y) >= kLimit) return false;
    // Every corner on one side of every edge's line, the same side for all edges (a star
    // whose corners all turn the same way fails this).
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& p = polygon[i];
        const auto& q = polygon[(i + 1) % n];
        for (const auto& v : polygon) {
            const int64_t cross = (q.X - p.X) * (v.Y - p.Y) - (q.Y - p.Y) * (v.X - p.X);
            const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
            if (s == 0) continue;
            if (sign == 0) sign = s;
            if (s != sign) return false;
        }
    }
    return sign != 0;
}

bool Apart(const ClipperLib::Path& a, const ClipperLib::Path& b) {
    return SeparatedByAnEdgeOf(a, b) || SeparatedByAnEdgeOf(b, a);
}

}  // namespace ConvexSeparation
