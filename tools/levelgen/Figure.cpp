/*
 * Mirrors a placement, derives a figure's outline and puts its pieces in a fixed order. The
 * outline is computed from the cached polygons, which run parallel to the pieces, so sorting moves
 * both lists by the same index order and keeps loop and corners, as the union does not depend on
 * order.
 */
#include "levelgen/Figure.h"

#include <algorithm>
#include <utility>

namespace levelgen {

PiecePlacement mirroredPlacement(const PiecePlacement& piece, LatticeNum axis) {
    Polygon poly = piece.polygon();
    for (auto& p : poly) p = {axis - p.x, p.y};
    LatticePoint shift;
    const int pose = PieceCatalog::instance().findPose(piece.kind(), poly, &shift);
    return {pose, shift};
}

bool Figure::updateOutline() {
    Boundary b = unionBoundary(polygons);
    // A failed union leaves loop and corners at their previous values, which may no longer match
    // the polygons.
    if (b.status != BoundaryStatus::Ok) return false;
    loop = std::move(b.loop);
    corners = cornersOf(loop);
    return true;
}

void orderPieces(Figure& fig) {
    std::vector<size_t> idx(fig.pieces.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    auto key = [&fig](size_t i) {
        const Polygon& poly = fig.polygons[i];
        LatticePoint m = poly.front();
        for (const auto& v : poly)
            if (compareXY(v, m) < 0) m = v;
        return std::make_pair(fig.pieces[i].kind(), m);
    };
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        const auto ka = key(a), kb = key(b);
        if (ka.first != kb.first) return ka.first < kb.first;
        return compareXY(ka.second, kb.second) < 0;
    });
    Figure sorted = fig;
    for (size_t i = 0; i < idx.size(); ++i) {
        sorted.pieces[i] = fig.pieces[idx[i]];
        sorted.polygons[i] = fig.polygons[idx[i]];
    }
    fig = std::move(sorted);
}

}  // namespace levelgen
