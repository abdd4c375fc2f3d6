#pragma once
// A figure: pieces on the lattice and the outline of their union.
#include <vector>

#include "levelgen/LatticePoint.h"
#include "levelgen/PieceCatalog.h"
#include "levelgen/UnionBoundary.h"

namespace levelgen {

struct PiecePlacement {
    int pose = 0;
    LatticePoint offset;

    PieceKind kind() const { return PieceCatalog::instance().pose(pose).kind; }
    Polygon polygon() const {
        Polygon out = PieceCatalog::instance().pose(pose).vertices;
        for (auto& p : out) p = p + offset;
        return out;
    }
    bool operator==(const PiecePlacement&) const = default;
};

// The placement showing the mirror image of `piece` in the vertical line x = axis / 2.
PiecePlacement mirroredPlacement(const PiecePlacement& piece, LatticeNum axis);

struct Figure {
    std::vector<PiecePlacement> pieces;
    std::vector<Polygon> polygons;  // parallel to pieces
    Polygon loop;                   // every boundary point, counter-clockwise
    Polygon corners;                // the silhouette's corners, counter-clockwise

    void add(const PiecePlacement& piece) {
        pieces.push_back(piece);
        polygons.push_back(piece.polygon());
    }
    // Recomputes the outline; false when the union is not one hole-free region.
    bool updateOutline();
};

// Lists the pieces large first, then by kind and place, so files are stable and the guided
// first puzzle starts with a big piece.
void orderPieces(Figure& figure);

}  // namespace levelgen
