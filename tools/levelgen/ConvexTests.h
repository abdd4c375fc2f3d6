#pragma once
// Exact tests between convex pieces and simple polygons (all counter-clockwise, y up).
#include "levelgen/LatticePoint.h"

namespace levelgen {

// Axis-aligned bounds in doubles, used only to skip exact tests that cannot matter.
struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    static Bounds of(const Polygon& poly);
    // Conservative: false only when the boxes are clearly apart.
    bool mayTouch(const Bounds& o) const {
        constexpr double eps = 1e-7;
        return minX <= o.maxX + eps && o.minX <= maxX + eps && minY <= o.maxY + eps &&
               o.minY <= maxY + eps;
    }
};

// True when the interiors of two convex polygons intersect (touching edges or corners is
// not an overlap).
bool interiorsOverlap(const Polygon& a, const Polygon& b);

// Point in the closed region of a simple polygon (boundary counts as inside).
bool pointInClosedPolygon(LatticePoint p, const Polygon& poly);

// True when some point of the segment lies in the interior of the convex polygon.
bool segmentMeetsInterior(LatticePoint s0, LatticePoint s1, const Polygon& convex);

// True when the convex polygon lies inside the closed simple polygon.
bool convexInside(const Polygon& convex, const Polygon& simple);

}  // namespace levelgen
