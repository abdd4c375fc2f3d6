#pragma once
// Bounding boxes of integer polygons, to skip Clipper runs between polygons that cannot meet.
#include <algorithm>
#include <limits>
#include <polyclipping/clipper.hpp>

struct PolygonBounds {
    ClipperLib::cInt left = std::numeric_limits<ClipperLib::cInt>::max();
    ClipperLib::cInt bottom = std::numeric_limits<ClipperLib::cInt>::max();
    ClipperLib::cInt right = std::numeric_limits<ClipperLib::cInt>::min();
    ClipperLib::cInt top = std::numeric_limits<ClipperLib::cInt>::min();

    void Add(const ClipperLib::Path& path) {
        for (const auto& p : path) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            bottom = std::min(bottom, p.Y);
            top = std::max(top, p.Y);
        }
    }
    static PolygonBounds Of(const ClipperLib::Path& path) {
        PolygonBounds b;
        b.Add(path);
        return b;
    }
    static PolygonBounds Of(const ClipperLib::Paths& paths) {
        PolygonBounds b;
        for (const auto& p : paths) b.Add(p);
        return b;
    }
    // Boxes that only touch along an edge share no area, so they do not overlap.
    bool Overlaps(const PolygonBounds& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};
