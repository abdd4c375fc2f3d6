#pragma once
// Building blocks the figure grower attaches: single pieces, and small assemblies that
// contain the parallelogram and have a mirror-symmetric outline (the parallelogram itself
// is never mirror-symmetric, so symmetric figures need it inside such a block).
#include <array>
#include <vector>

#include "levelgen/Figure.h"

namespace levelgen {

struct UnitPose {
    std::vector<PiecePlacement> parts;  // relative to the unit's origin
    Polygon outline;                    // corners of the union, counter-clockwise
    // Indices i of outline edges outline[i] → outline[i + 1] by 45° direction.
    std::array<std::vector<int>, 8> edgesByDirection;
};

struct Unit {
    std::vector<PieceKind> kinds;
    std::vector<UnitPose> poses;  // distinct orientations
    // (pose index, outline edge index) of every edge, by 45° direction.
    std::array<std::vector<std::pair<int, int>>, 8> edgesByDirection;

    void indexEdges();
};

class UnitCatalog {
public:
    static const UnitCatalog& instance();

    const Unit& single(PieceKind kind) const { return singles_[static_cast<size_t>(kind)]; }
    // Blocks holding one parallelogram and one or two other pieces, each with a
    // mirror-symmetric outline.
    const std::vector<Unit>& symmetricBlocks() const { return blocks_; }

private:
    UnitCatalog();
    std::array<Unit, kPieceKindCount> singles_;
    std::vector<Unit> blocks_;
};

UnitPose makeUnitPose(std::vector<PiecePlacement> parts, Polygon outline);

}  // namespace levelgen
