/*
 * Checks the area arithmetic that fitting scores rest on: how much of a target mask a polygon
 * covers, how covered area becomes intersection over union, and how exactly a polygon is turned
 * into cell coverage. Lattice points build the target masks and plain quads are the shapes laid
 * over them, with expected areas worked out by geometry.
 */
#include <gtest/gtest.h>

#include "figurefit/CoverageScorer.h"

namespace figurefit {
namespace {

namespace lg = levelgen;

lg::LatticePoint P(int x, int y) {
    return {lg::LatticeNum::integer(x), lg::LatticeNum::integer(y)};
}

// Stores the corners in the order given and counts them in n, so a triangle is a Quad with three
// corners in use.
Quad quad(std::initializer_list<std::pair<double, double>> pts) {
    Quad q;
    for (const auto& [x, y] : pts) {
        q.x[q.n] = x;
        q.y[q.n] = y;
        ++q.n;
    }
    return q;
}

TEST(CoverageScorerTest, CoveredAreaOfKnownShapes) {
    // Target: the large triangle (0,0) (2,0) (0,2), area 2.
    // Fine cells: an edge crossing cells on a slant loses up to a quarter cell per cell.
    const Mask mask = polygonMask({{P(0, 0), P(2, 0), P(0, 2)}}, 1.0 / 128);
    EXPECT_NEAR(mask.area(), 2.0, 1e-9);
    const CoverageScorer scorer(mask);
    // The offset tx, ty moves the shape, not the target. Moved by 0.3, the unit square has its far
    // corner at (1.3, 1.3), which is 0.6 past the line x + y = 2; the triangle cut off has legs of
    // 0.6 and area 0.18, leaving 0.82 covered.
    struct Case {
        const char* what;
        Quad q;
        double tx, ty;
        double covered;
    } cases[] = {
        {"itself", quad({{0, 0}, {2, 0}, {0, 2}}), 0, 0, 2.0},
        {"a square inside", quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0, 0, 1.0},
        {"a square across the long side", quad({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}), 0,
         0, 0.5},
        {"the same square by offset", quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0.5, 0.5, 0.5},
        {"a square moved off the cells", quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0.3, 0.3,
         1.0 - 0.6 * 0.6 / 2},
        {"a diamond on the corner", quad({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}), 0, 0, 0.5},
        {"far away", quad({{5, 5}, {6, 5}, {6, 6}, {5, 6}}), 0, 0, 0.0},
        {"half outside to the left", quad({{-0.5, 0}, {0.5, 0}, {0.5, 1}, {-0.5, 1}}), 0, 0, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(scorer.covered(c.q, c.tx, c.ty), c.covered, 5e-3) << c.what;
}

TEST(CoverageScorerTest, IntersectionOverUnion) {
    struct Case {
        double covered, a, b, iou;
    } cases[] = {
        {8, 8, 8, 1.0}, {4, 8, 8, 1.0 / 3}, {0, 8, 8, 0.0}, {1, 1, 3, 1.0 / 3}, {0, 0, 0, 0.0}};
    // The union is a + b - covered: 4 / (8 + 8 - 4) is a third. Two empty shapes have no union and
    // must give 0, not a division by zero.
    for (const auto& c : cases) EXPECT_NEAR(iouOf(c.covered, c.a, c.b), c.iou, 1e-12);
}

TEST(CoverageScorerTest, PolygonMaskCoverageIsExactPerCell) {
    // A unit square on cells of 0.3: the cells from 0.9 to 1.2 hold a third of a cell width.
    const Mask mask = polygonMask({{P(0, 0), P(1, 0), P(1, 1), P(0, 1)}}, 0.3);
    EXPECT_NEAR(mask.area(), 1.0, 1e-6);
    auto cellAt = [&](double x, double y) {
        return mask.at(static_cast<int>((x - mask.originX) / mask.pixel),
                       static_cast<int>((y - mask.originY) / mask.pixel));
    };
    // The points sampled are cell centres, 0.45 being the middle of 0.3 to 0.6. The cell at (1.05,
    // 1.05) is filled for a third of its width and a third of its height, hence 1/9.
    EXPECT_NEAR(cellAt(0.45, 0.45), 1.0, 1e-6);
    EXPECT_NEAR(cellAt(1.05, 0.45), 1.0 / 3, 1e-6);
    EXPECT_NEAR(cellAt(0.45, 1.05), 1.0 / 3, 1e-6);
    EXPECT_NEAR(cellAt(1.05, 1.05), 1.0 / 9, 1e-6);
    EXPECT_NEAR(cellAt(-0.15, 0.45), 0.0, 1e-6);
}

}  // namespace
}  // namespace figurefit
