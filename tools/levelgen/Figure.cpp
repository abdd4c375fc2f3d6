#include "levelgen/Figure.h"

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
    if (b.status != BoundaryStatus::Ok) return false;
    loop = std::move(b.loop);
    corners = cornersOf(loop);
    return true;
}

}  // namespace levelgen
