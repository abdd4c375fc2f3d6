// The classic pieces: shapes, areas and their distinct orientations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "levelgen/PieceCatalog.h"

namespace levelgen {
namespace {

// Checks the piece catalogue against figures worked out by hand, then its turning operation
// against a direct rotation of the corners. The first test follows the pose ids listed for each
// kind and compares areas, winding and sorted edge lengths. The second goes through the pose ids
// and compares exact corner positions. Both only read the one shared catalogue instance.
std::vector<double> sortedEdgeLengths(const Polygon& poly) {
    std::vector<double> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        // The modulo closes the polygon: the last edge runs from the last corner back to corner 0.
        const LatticePoint d = poly[(i + 1) % poly.size()] - poly[i];
        out.push_back(std::hypot(d.dx(), d.dy()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PieceCatalogTest, EachPieceHasItsShapeAreaAndOrientations) {
    const double r2 = std::sqrt(2.0);
    struct Case {
        PieceKind kind;
        double area;
        std::vector<double> edges;
        size_t poses;  // distinct up to translation: turns, and mirroring for the parallelogram
    };
    // A triangle's mirror image is also one of its eight 45° turns, so it adds no poses. A square
    // repeats after 90°, leaving 2. The parallelogram repeats after 180°, leaving 4 turns, doubled
    // to 8 by mirroring.
    const Case cases[] = {
        {PieceKind::LargeTriangle, 2.0, {2, 2, 2 * r2}, 8},
        {PieceKind::MediumTriangle, 1.0, {r2, r2, 2}, 8},
        {PieceKind::SmallTriangle, 0.5, {1, 1, r2}, 8},
        {PieceKind::Square, 1.0, {1, 1, 1, 1}, 2},
        {PieceKind::Parallelogram, 1.0, {1, 1, r2, r2}, 8},
    };
    const auto& catalog = PieceCatalog::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(pieceName(c.kind)));
        EXPECT_DOUBLE_EQ(pieceArea(c.kind), c.area);
        ASSERT_EQ(catalog.posesOf(c.kind).size(), c.poses);
        for (int id : catalog.posesOf(c.kind)) {
            const Polygon& v = catalog.pose(id).vertices;
            EXPECT_GT(doubledSignedArea2(v).sign(), 0) << "counter-clockwise";
            EXPECT_NEAR(area(v), c.area, 1e-12);
            const auto edges = sortedEdgeLengths(v);
            // Stops here on a mismatch, because the loop below indexes both lists with one
            // counter.
            ASSERT_EQ(edges.size(), c.edges.size());
            for (size_t e = 0; e < edges.size(); ++e) EXPECT_NEAR(edges[e], c.edges[e], 1e-12);
            for (size_t i = 0; i < v.size(); ++i)
                EXPECT_GE(directionOf(v[(i + 1) % v.size()] - v[i]), 0) << "edge on a 45° line";
        }
    }
    // One set covers 16 small triangles: the classic 8 units of area.
    double setArea = 0;
    for (int k = 0; k < kPieceKindCount; ++k)
        setArea += kSetCounts[static_cast<size_t>(k)] * pieceArea(static_cast<PieceKind>(k));
    EXPECT_DOUBLE_EQ(setArea, 8.0);
}

TEST(PieceCatalogTest, TurningAPoseFindsTheMatchingPose) {
    const auto& catalog = PieceCatalog::instance();
    for (int id = 0; id < static_cast<int>(catalog.poses().size()); ++id) {
        const Pose& pose = catalog.pose(id);
        const int period = PieceCatalog::symmetryPeriod(pose.kind);
        LatticePoint shift;
        // A full symmetry period must lead back to the same id, while the single step below must
        // not.
        EXPECT_EQ(catalog.turned(id, period, &shift), id);
        // Overwrites the shift from the call above; the comparison needs the one for a single
        // step.
        const int once = catalog.turned(id, 1, &shift);
        ASSERT_GE(once, 0);
        EXPECT_NE(once, id);
        Polygon turned;
        for (const auto& v : pose.vertices) turned.push_back(rotate45(v, 1));
        Polygon expected = catalog.pose(once).vertices;
        for (auto& v : expected) v = v + shift;
        std::sort(turned.begin(), turned.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(turned, expected);
    }
}

}  // namespace
}  // namespace levelgen
