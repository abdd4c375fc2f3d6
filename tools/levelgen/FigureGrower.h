#pragma once
// Grows random tangram figures: pieces joined edge to edge, corner on corner, on the
// lattice, keeping the union one hole-free region at every step.
#include <optional>
#include <vector>

#include "levelgen/Figure.h"
#include "levelgen/FigureMetrics.h"
#include "levelgen/Rng.h"
#include "levelgen/UnitCatalog.h"

namespace levelgen {

class FigureGrower {
public:
    // Every growth step keeps the outline clean by the local rules of `limits` (no slits,
    // no slivers); the global ones are judged on the finished figure.
    explicit FigureGrower(Rng& rng, QualityLimits limits = {}) : rng_(rng), limits_(limits) {}

    // `choices` valid attachments are drawn for each piece and the most compact one is
    // tried first: 1 gives free-form figures, larger values rounder ones.
    std::optional<Figure> grow(const std::vector<PieceKind>& pieces, int choices);

    // A figure whose outline is mirror-symmetric in a vertical line: pieces of the same
    // kind are placed as mirrored pairs, lone pieces (or a parallelogram block) on the axis.
    // Empty when the multiset cannot be arranged that way or growth fails.
    std::optional<Figure> growSymmetric(const std::vector<PieceKind>& pieces, int choices);

private:
    struct Candidate {
        std::vector<PiecePlacement> parts;
        double spread = 0;
    };

    void orderForGrowth(std::vector<PieceKind>& pieces);
    bool placeUnit(Figure& fig, const Unit& unit, int choices);
    bool placeOnAxis(Figure& fig, const Unit& unit, LatticeNum axis, int choices);
    bool placePair(Figure& fig, PieceKind kind, LatticeNum axis, int choices);
    bool tryCandidates(Figure& fig, std::vector<Candidate>& cands);
    bool clashes(const Figure& fig, const std::vector<Polygon>& polys) const;
    // Hull perimeter of the figure with the new pieces: small for round, filled-in shapes.
    double compactnessWith(const Figure& fig, const std::vector<Polygon>& polys) const;

    Rng& rng_;
    QualityLimits limits_;
};

// Area and perimeter of the convex hull of points (doubles; for shape scores only).
double convexHullArea(std::vector<std::pair<double, double>> pts);
double convexHullPerimeter(std::vector<std::pair<double, double>> pts);

}  // namespace levelgen
