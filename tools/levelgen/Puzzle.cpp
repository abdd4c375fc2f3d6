/*
 * Leaves each piece out in turn and keys the remaining outline, so that two figures sharing all
 * but one piece can be matched.
 */
#include "levelgen/Puzzle.h"

#include <algorithm>

namespace levelgen {

std::vector<SilhouetteKey> nearKeys(const Figure& figure) {
    constexpr size_t kMinPieces = 5;
    std::vector<SilhouetteKey> keys;
    if (figure.pieces.size() < kMinPieces) return keys;
    std::vector<const Polygon*> rest;
    for (size_t skip = 0; skip < figure.polygons.size(); ++skip) {
        rest.clear();
        for (size_t i = 0; i < figure.polygons.size(); ++i)
            if (i != skip) rest.push_back(&figure.polygons[i]);
        const Boundary b = unionBoundary(rest);
        // Remainders without an Ok boundary yield no key.
        if (b.status != BoundaryStatus::Ok) continue;
        SilhouetteKey key = shapeClassKey(cornersOf(b.loop));
        // The tag is negative: a removed SmallTriangle (kind 2) appends −3.
        key.data.push_back(-1 - static_cast<int32_t>(figure.pieces[skip].kind()));
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace levelgen
