#pragma once
// The fitting search: tangram pieces on the exact lattice, each joined edge to edge to the
// others, moved until they cover as much of a target silhouette as they can.
//
// The pieces do not overlap and the target is scaled to their total area, so the intersection
// over union is I / (2A − I) for the covered area I: maximising it means maximising the sum of
// what each piece covers. A state is always a valid figure (one region joined edge to edge, no
// hole, no pinch point, no sliver); it changes by taking one to three pieces out and putting
// them back, one by one, edge to edge onto a piece still in place, at the place (and
// orientation) that covers most, or one of the next best. Annealing decides which changes to
// keep, restarts from new random seeds give variety, and the offset of the target against the
// lattice is refined continuously along the way.
#include <cstdint>
#include <vector>

#include "figurefit/CoverageScorer.h"
#include "levelgen/Figure.h"
#include "levelgen/PieceCatalog.h"
#include "levelgen/SilhouetteKey.h"

namespace figurefit {

struct SearchOptions {
    std::vector<levelgen::PieceKind> pieces;
    int restarts = 16;
    int iterations = 1500;  // changes tried per restart
    uint64_t seed = 1;
    double minEdge = 0.29;  // shorter outline edges are slivers
    double minNeck = 0.25;  // narrower slits and necks read as cracks
    size_t keep = 12;       // distinct arrangements returned, best first
};

struct Arrangement {
    std::vector<levelgen::PiecePlacement> pieces;
    double tx = 0;  // the target's offset against the lattice
    double ty = 0;
    double iou = 0;
    levelgen::SilhouetteKey shapeClass;
};

// Arrangements of the option's pieces, distinct up to translation, turns and mirroring, best
// first. Deterministic for a given scorer and options.
std::vector<Arrangement> searchArrangements(const CoverageScorer& scorer,
                                            const SearchOptions& options);

// Total area of the pieces.
double piecesArea(const std::vector<levelgen::PieceKind>& pieces);

// Covered area of the arrangement at its offset.
double coveredArea(const CoverageScorer& scorer,
                   const std::vector<levelgen::PiecePlacement>& pieces, double tx, double ty);

// Refines the arrangement's offset on `scorer` (usually a finer one than the search used)
// and sets its IoU there.
void remeasure(const CoverageScorer& scorer, Arrangement& arrangement);

}  // namespace figurefit
