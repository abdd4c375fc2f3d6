#include "puzzle/ConvexSeparation.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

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

struct Point {
    double x, y;
};

double TwiceSignedArea(const Point* polygon, size_t n) {
    double sum = 0;
    for (size_t i = 0, prev = n - 1; i < n; prev = i++)
        sum += polygon[prev].x * polygon[i].y - polygon[i].x * polygon[prev].y;
    return sum;
}

// The pieces have three or four corners; shapes with more than this between them are left to
// Clipper.
constexpr size_t kMostCorners = 32;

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

double CommonArea(const ClipperLib::Path& a, const ClipperLib::Path& b) {
    // `a` cut by the line of each edge of `b` in turn, keeping the side `b` lies on; what is
    // left is the common part, with at most a corner more per cut. Coordinates are taken
    // relative to b's first corner so that the products stay small.
    const size_t na = a.size(), nb = b.size();
    if (na < 3 || nb < 3) return 0;
    constexpr size_t room = kMostCorners;  // the common part has at most na + nb corners
    if (na + nb > room) return std::numeric_limits<double>::quiet_NaN();
    Point ring0[room], ring1[room], clip[room];
    double side[room];
    Point* ring[2] = {ring0, ring1};
    const ClipperLib::IntPoint origin = b[0];
    auto relative = [&](const ClipperLib::IntPoint& p) {
        return Point{static_cast<double>(p.X - origin.X), static_cast<double>(p.Y - origin.Y)};
    };
    for (size_t i = 0; i < nb; ++i) clip[i] = relative(b[i]);
    const double orientation = TwiceSignedArea(clip, nb) < 0 ? -1.0 : 1.0;
    size_t kept = na;
    for (size_t i = 0; i < na; ++i) ring[0][i] = relative(a[i]);
    for (size_t e = 0; e < nb; ++e) {
        const Point p = clip[e], q = clip[(e + 1) % nb];
        const double ex = q.x - p.x, ey = q.y - p.y;
        if (ex == 0 && ey == 0) continue;
        const Point* from = ring[0];
        bool someOut = false, someIn = false;
        for (size_t i = 0; i < kept; ++i) {
            side[i] = orientation * (ex * (from[i].y - p.y) - ey * (from[i].x - p.x));
            someOut = someOut || side[i] < 0;
            someIn = someIn || side[i] > 0;
        }
        if (!someOut) continue;  // all on b's side of the line: nothing to cut
        if (!someIn) return 0;   // all on the far side: nothing in common
        Point* to = ring[1];
        size_t made = 0;
        for (size_t i = 0, prev = kept - 1; i < kept; prev = i++) {
            // Rounding on a shape with corners all but in line could make it zigzag across
            // the line and gain more.
            if (made + 2 > room) return std::numeric_limits<double>::quiet_NaN();
            const double su = side[prev], sv = side[i];
            if ((su > 0 && sv < 0) || (su < 0 && sv > 0)) {
                const Point u = from[prev], v = from[i];
                const double t = su / (su - sv);
                to[made++] = {u.x + t * (v.x - u.x), u.y + t * (v.y - u.y)};
            }
            if (sv >= 0) to[made++] = from[i];
        }
        kept = made;
        std::swap(ring[0], ring[1]);
    }
    return kept < 3 ? 0 : std::fabs(TwiceSignedArea(ring[0], kept)) / 2;
}

}  // namespace ConvexSeparation
