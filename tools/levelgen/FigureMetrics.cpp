/*
 * Turns a silhouette's corner loop into numbers for size, compactness, balance and outline detail,
 * then judges them. measureFigure gathers the full set and leaves the local part to outlineDetail;
 * acceptable holds the result against the limits, and appeal folds it into one score for ranking.
 * Growth needs just the outline rules, so the Figure overload of hasCleanOutline runs
 * outlineDetail alone.
 */
#include "levelgen/FigureMetrics.h"

#include <algorithm>
#include <cmath>

#include "levelgen/FigureGrower.h"
#include "levelgen/SilhouetteKey.h"

namespace levelgen {

namespace {

// Projects the point onto the segment's line and clamps to its ends: for (3, 1) against (0, 0) to
// (2, 0), t is 1.5, cut to 1, so the result is √2 and not 1. A zero-length segment measures to its
// first end.
double pointSegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

}  // namespace

// Below five corners the inner loop has no edge far enough away, so neck ends as 1e9 and does not
// limit the figure. The bound is written k + 3 <= n because n - 3 would wrap for tiny unsigned n.
void outlineDetail(const Polygon& c, FigureMetrics& m) {
    const size_t n = c.size();
    std::vector<std::pair<double, double>> pts;
    for (const auto& p : c) pts.push_back({p.dx(), p.dy()});
    m.neck = 1e300;
    m.shortestEdge = 1e300;
    m.shortEdges = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const double len = std::hypot(pts[j].first - pts[i].first, pts[j].second - pts[i].second);
        m.shortestEdge = std::min(m.shortestEdge, len);
        if (len < 0.5) ++m.shortEdges;
        // The two edges at the corner and the two beyond its neighbours are its own ledges.
        for (size_t k = 2; k + 3 <= n; ++k) {
            const size_t e = (i + k) % n;
            const size_t f = (e + 1) % n;
            m.neck =
                std::min(m.neck, pointSegmentDistance(pts[i].first, pts[i].second, pts[e].first,
                                                      pts[e].second, pts[f].first, pts[f].second));
        }
    }
    if (m.neck > 1e299) m.neck = 1e9;
}

double perimeterOf(const Polygon& loop) {
    double len = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const LatticePoint& p = loop[i];
        const LatticePoint& q = loop[(i + 1) % loop.size()];
        len += std::hypot(q.dx() - p.dx(), q.dy() - p.dy());
    }
    return len;
}

FigureMetrics measureFigure(const Figure& fig) {
    FigureMetrics m;
    const Polygon& c = fig.corners;
    const size_t n = c.size();
    m.corners = static_cast<int>(n);
    // Solidity stays 0 here, which the default limits reject.
    if (n < 3) return m;
    std::vector<std::pair<double, double>> pts;
    for (const auto& p : c) pts.push_back({p.dx(), p.dy()});

    // The signed area must come out positive: it divides the centroid sums and is the numerator of
    // solidity.
    m.area = doubledSignedArea2(c).value() / 4.0;
    double cx = 0, cy = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& p = pts[i];
        const auto& q = pts[(i + 1) % n];
        m.perimeter += std::hypot(q.first - p.first, q.second - p.second);
        const double cr = p.first * q.second - q.first * p.second;
        cx += (p.first + q.first) * cr;
        cy += (p.second + q.second) * cr;
    }
    cx /= 6 * m.area;
    cy /= 6 * m.area;
    m.hullArea = convexHullArea(pts);
    m.solidity = m.hullArea > 0 ? m.area / m.hullArea : 0;

    // Widths across the four lattice directions.
    const double h = kHalfSqrt2;
    const double dirs[4][2] = {{1, 0}, {h, h}, {0, 1}, {-h, h}};
    double widths[4];
    for (int d = 0; d < 4; ++d) {
        double lo = 1e300, hi = -1e300;
        for (const auto& p : pts) {
            const double v = p.first * dirs[d][0] + p.second * dirs[d][1];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        widths[d] = hi - lo;
    }
    m.width = widths[0];
    m.height = widths[2];
    // A 2 by 2 square is 2 wide along the axes and 2√2 along the diagonals, so its thinness is
    // about 1.41.
    m.thinness = *std::max_element(widths, widths + 4) / *std::min_element(widths, widths + 4);

    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto& p : pts) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    const double halfDiag = std::hypot(maxX - minX, maxY - minY) / 2;
    // A right triangle with legs of 2 has its centroid at (2/3, 2/3) and its box centre at (1, 1):
    // 0.47 over a half-diagonal of 1.41 gives 0.33.
    m.balance = std::hypot(cx - (minX + maxX) / 2, cy - (minY + maxY) / 2) / halfDiag;

    outlineDetail(c, m);
    m.symmetry = symmetryCount(c);
    m.mirrorSymmetric = hasMirrorSymmetry(c);
    return m;
}

bool acceptable(const FigureMetrics& m, const QualityLimits& limits) {
    return m.solidity >= limits.minSolidity && m.thinness <= limits.maxThinness &&
           hasCleanOutline(m, limits) && m.balance <= limits.maxBalance;
}

bool hasCleanOutline(const FigureMetrics& m, const QualityLimits& limits) {
    // The tolerance keeps an edge or neck exactly at its limit from failing through rounding.
    return m.neck >= limits.minNeck - 1e-9 && m.shortestEdge >= limits.minEdge - 1e-9;
}

bool hasCleanOutline(const Figure& fig, const QualityLimits& limits) {
    FigureMetrics m;
    outlineDetail(fig.corners, m);
    return hasCleanOutline(m, limits);
}

double appeal(const FigureMetrics& m, int pieceCount) {
    double score = 1.2 * m.solidity - 0.8 * m.balance - 0.15 * (m.thinness - 1.0);
    // Corners cost nothing up to 1.2 per piece: 14 corners on 7 pieces lose 0.04 * 0.8 = 0.032.
    // pieceCount must not be zero.
    score -= 0.04 * std::max(0.0, static_cast<double>(m.corners) / pieceCount - 1.2);
    score -= 0.06 * m.shortEdges;
    if (m.symmetry > 1) score += m.mirrorSymmetric ? 0.25 : 0.15;
    return score;
}

}  // namespace levelgen
