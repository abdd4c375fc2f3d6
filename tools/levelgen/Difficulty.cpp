/*
 * Rates how hard a figure is to solve. analyzeFigure() measures the corners, the wrong places
 * where a piece would still fit, and whether snapping from corner to corner can finish the figure;
 * difficultyScore() weighs such levers into one number, higher being harder. Corners and places
 * are compared as exact lattice points, while doubles serve for distances and quick rejection.
 * analyzeFigure() does not fill in taps or turnedPieces.
 */
#include "levelgen/Difficulty.h"

#include <algorithm>
#include <cmath>

#include "levelgen/ConvexTests.h"

namespace levelgen {

// Example: 7 pieces, half the corners hidden, solidity 0.8, 2 decoys per piece and no turns give
// 70 + 15 + 5 + 8 = 98. Solidity below 0.6 adds nothing, and decoys stop counting at 6 per piece.
double difficultyScore(const DifficultyLevers& l) {
    double score = 10.0 * l.pieces;
    score += 30.0 * l.hiddenCorners;
    score += 25.0 * std::max(0.0, l.solidity - 0.6);
    score += 4.0 * std::min(l.decoysPerPiece, 6.0);
    score += 2.5 * l.taps + 3.0 * l.turnedPieces;
    return score;
}

int tapsFor(PieceKind kind, int startTurns) {
    const int period = PieceCatalog::symmetryPeriod(kind);
    // % keeps the sign in C++, so a period is added before the second one: -1 with period 4 gives
    // 3.
    return ((startTurns % period) + period) % period;
}

namespace {

bool containsPoint(const Polygon& pts, const LatticePoint& p) {
    return std::find(pts.begin(), pts.end(), p) != pts.end();
}

double pointSegmentDistance(const LatticePoint& p, const LatticePoint& a, const LatticePoint& b) {
    const double dx = b.dx() - a.dx(), dy = b.dy() - a.dy();
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.dx() - a.dx()) * dx + (p.dy() - a.dy()) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.dx() + t * dx - p.dx(), a.dy() + t * dy - p.dy());
}

}  // namespace

// Places pieces in repeated passes. A piece is reachable when one of its solution corners is
// already an attractor, and placing it adds its corners for the others; a pass that places nothing
// ends the search.
bool snapSolvable(const Figure& fig) {
    const size_t n = fig.pieces.size();
    std::vector<char> placed(n, 0);
    Polygon attractors = fig.loop;
    size_t count = 0;
    bool progress = true;
    while (progress && count < n) {
        progress = false;
        for (size_t i = 0; i < n; ++i) {
            if (placed[i]) continue;
            bool reachable = false;
            for (const auto& v : fig.polygons[i])
                reachable = reachable || containsPoint(attractors, v);
            if (!reachable) continue;
            placed[i] = 1;
            ++count;
            progress = true;
            for (const auto& v : fig.polygons[i])
                if (!containsPoint(attractors, v)) attractors.push_back(v);
        }
    }
    return count == n;
}

FigureAnalysis analyzeFigure(const Figure& fig, const FigureMetrics& metrics) {
    FigureAnalysis a;
    DifficultyLevers& l = a.levers;
    const size_t n = fig.pieces.size();
    l.pieces = static_cast<int>(n);
    l.solidity = metrics.solidity;

    Polygon cornersSeen;
    for (const auto& poly : fig.polygons)
        for (const auto& v : poly)
            if (!containsPoint(cornersSeen, v)) cornersSeen.push_back(v);
    int hidden = 0;
    a.innerCornerClearance = 1e9;
    for (const auto& v : cornersSeen) {
        if (!containsPoint(fig.corners, v)) ++hidden;
        // Corners in the loop have no part in the clearance; with no others it stays 1e9.
        if (containsPoint(fig.loop, v)) continue;
        for (size_t e = 0; e < fig.corners.size(); ++e)
            a.innerCornerClearance = std::min(
                a.innerCornerClearance,
                pointSegmentDistance(v, fig.corners[e], fig.corners[(e + 1) % fig.corners.size()]));
    }
    l.hiddenCorners = cornersSeen.empty() ? 0 : static_cast<double>(hidden) / cornersSeen.size();

    // Solution places, as sorted vertex sets, per kind.
    std::vector<std::pair<PieceKind, Polygon>> solutions;
    for (size_t i = 0; i < n; ++i) {
        Polygon s = fig.polygons[i];
        // Sorted, so two places compare equal whichever corner each list starts from.
        std::sort(s.begin(), s.end());
        solutions.push_back({fig.pieces[i].kind(), std::move(s)});
    }
    Polygon attractors;
    for (const auto& v : fig.loop)
        if (!containsPoint(attractors, v)) attractors.push_back(v);
    const Bounds figBounds = Bounds::of(fig.corners);
    int decoys = 0;
    for (size_t i = 0; i < n; ++i) {
        const PieceKind kind = fig.pieces[i].kind();
        std::vector<LatticePoint> tried;
        for (const auto& v : fig.polygons[i]) {
            for (const auto& target : attractors) {
                const LatticePoint shift = target - v;
                // Different corner pairs can give the same shift, which must count once; a zero
                // shift is the piece's own place.
                if (shift == LatticePoint{} || containsPoint(tried, shift)) continue;
                tried.push_back(shift);
                Polygon moved = fig.polygons[i];
                for (auto& p : moved) p = p + shift;
                const Bounds b = Bounds::of(moved);
                // Rejects in doubles what sticks out of the figure's box, before the exact and
                // slower convexInside().
                if (b.minX < figBounds.minX - 1e-9 || b.maxX > figBounds.maxX + 1e-9 ||
                    b.minY < figBounds.minY - 1e-9 || b.maxY > figBounds.maxY + 1e-9)
                    continue;
                Polygon key = moved;
                std::sort(key.begin(), key.end());
                bool isSolution = false;
                for (const auto& [k, s] : solutions)
                    isSolution = isSolution || (k == kind && s == key);
                // The place of another piece of the same kind is a right answer too, so it is no
                // decoy.
                if (isSolution) continue;
                if (convexInside(moved, fig.corners)) ++decoys;
            }
        }
    }
    l.decoysPerPiece = n ? static_cast<double>(decoys) / static_cast<double>(n) : 0;
    a.snapSolvable = snapSolvable(fig);
    return a;
}

}  // namespace levelgen
