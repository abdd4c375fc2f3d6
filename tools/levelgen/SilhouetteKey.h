#pragma once
// Canonical forms of a silhouette, for telling figures apart exactly.
#include <cstdint>
#include <vector>

#include "levelgen/LatticePoint.h"

namespace levelgen {

struct SilhouetteKey {
    std::vector<int32_t> data;
    bool operator==(const SilhouetteKey&) const = default;
    bool operator<(const SilhouetteKey& o) const { return data < o.data; }
};

struct SilhouetteKeyHash {
    size_t operator()(const SilhouetteKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (int32_t v : k.data) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

// Corners must be counter-clockwise without straight-through points (see cornersOf).
// Equal exactly when the silhouettes are equal up to translation.
SilhouetteKey translationKey(const Polygon& corners);

// The corners turned by `rotation` × 45° and, when `mirrored`, reflected in a vertical line
// first; translated so the first corner is at the origin. Still counter-clockwise.
Polygon transformed(const Polygon& corners, int rotation, bool mirrored);

// Equal when the silhouettes are equal up to translation, 45° turns and mirroring: the
// same figure shown another way round, which players see as the same puzzle.
SilhouetteKey shapeClassKey(const Polygon& corners);

// How many of the 16 turns and reflections map the silhouette onto itself (1: none but
// the identity).
int symmetryCount(const Polygon& corners);
// True when some reflection maps the silhouette onto itself.
bool hasMirrorSymmetry(const Polygon& corners);

}  // namespace levelgen
