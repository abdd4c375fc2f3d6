/*
 * Reduces silhouettes to integer keys that compare exactly. translationKey removes position and
 * starting corner; the other functions run it over the outputs of transformed, covering eight
 * turns with and without mirroring.
 */
#include "levelgen/SilhouetteKey.h"

#include <algorithm>

namespace levelgen {

SilhouetteKey translationKey(const Polygon& corners) {
    SilhouetteKey key;
    const size_t n = corners.size();
    if (n == 0) return key;
    size_t first = 0;
    // Starting at the smallest corner makes the key independent of where the corner list begins.
    for (size_t i = 1; i < n; ++i)
        if (compareXY(corners[i], corners[first]) < 0) first = i;
    const LatticePoint origin = corners[first];
    key.data.reserve(n * 4);
    for (size_t k = 0; k < n; ++k) {
        const LatticePoint p = corners[(first + k) % n] - origin;
        key.data.insert(key.data.end(), {p.x.a, p.x.b, p.y.a, p.y.b});
    }
    return key;
}

Polygon transformed(const Polygon& corners, int rotation, bool mirrored) {
    Polygon out;
    if (corners.empty()) return out;
    out.reserve(corners.size());
    for (const auto& c : corners) {
        // Differences of corners have matching √2/2 parities, so 45° turns stay exact.
        LatticePoint v = c - corners.front();
        if (mirrored) v = mirrorX(v);
        out.push_back(rotate45(v, rotation));
    }
    // Mirroring flips the winding. Reversing the rest but keeping the first corner at the origin
    // restores it: 0, 1, 2, 3 becomes 0, 3, 2, 1.
    if (mirrored) std::reverse(out.begin() + 1, out.end());
    return out;
}

SilhouetteKey shapeClassKey(const Polygon& corners) {
    SilhouetteKey best = translationKey(corners);
    for (int m = 0; m < 2; ++m) {
        for (int r = 0; r < 8; ++r) {
            // The identity is already in best.
            if (m == 0 && r == 0) continue;
            SilhouetteKey k = translationKey(transformed(corners, r, m == 1));
            if (k < best) best = std::move(k);
        }
    }
    return best;
}

int symmetryCount(const Polygon& corners) {
    const SilhouetteKey self = translationKey(corners);
    int count = 0;
    // The identity is counted too. A square scores 8: four quarter turns and four reflections.
    for (int m = 0; m < 2; ++m)
        for (int r = 0; r < 8; ++r)
            if (translationKey(transformed(corners, r, m == 1)) == self) ++count;
    return count;
}

bool hasMirrorSymmetry(const Polygon& corners) {
    const SilhouetteKey self = translationKey(corners);
    for (int r = 0; r < 8; ++r)
        if (translationKey(transformed(corners, r, true)) == self) return true;
    return false;
}

}  // namespace levelgen
