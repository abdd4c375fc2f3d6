// The outline of a union of pieces, and the exact tests it is built from.
#include <gtest/gtest.h>

#include <algorithm>

#include "levelgen/ConvexTests.h"
#include "levelgen/UnionBoundary.h"

namespace levelgen {
namespace {

// Checks the outline built from a set of pieces, and the overlap and containment tests for convex
// pieces. Figures with a known union are passed to unionBoundary, which returns a status next to
// the loop; the loop is examined only where the status is Ok. The corners lie on exact lattice
// numbers, so touching and overlapping can be told apart without a tolerance.
constexpr LatticeNum I(int v) { return LatticeNum::integer(v); }
// Counts halves of √2: H(1) is about 0.707 and H(2) about 1.414.
constexpr LatticeNum H(int v) { return LatticeNum{0, v}; }

Polygon square(int x, int y) {
    return {{I(x), I(y)}, {I(x + 1), I(y)}, {I(x + 1), I(y + 1)}, {I(x), I(y + 1)}};
}

// Lets two outlines be compared whatever corner they start at. Sorting also discards the order of
// the corners, so winding needs its own check.
Polygon sorted(Polygon p) {
    std::sort(p.begin(), p.end());
    return p;
}

TEST(UnionBoundaryTest, TwoTrianglesMakeASquare) {
    // The diagonal runs from (1,1) to (0,0) here and the other way in the upper triangle. As an
    // inner edge it must not show in the outline.
    const Polygon lower = {{I(0), I(0)}, {I(1), I(0)}, {I(1), I(1)}};
    const Polygon upper = {{I(0), I(0)}, {I(1), I(1)}, {I(0), I(1)}};
    const Boundary b = unionBoundary(std::vector<Polygon>{lower, upper});
    ASSERT_EQ(b.status, BoundaryStatus::Ok);
    EXPECT_EQ(b.loopCount, 1);
    EXPECT_EQ(sorted(cornersOf(b.loop)), sorted(square(0, 0)));
    EXPECT_GT(doubledSignedArea2(b.loop).sign(), 0);
}

TEST(UnionBoundaryTest, PartlySharedEdgesKeepTheMeetingPointOnTheOutline) {
    // A small triangle's leg along half of a large triangle's leg.
    const Polygon large = {{I(0), I(0)}, {I(2), I(0)}, {I(0), I(2)}};
    // The point (1,0) is a corner of this triangle but only the middle of the large one's leg. In
    // the union, (0,0) lies on the straight side from (0,2) to (0,-1), so it's missing from the
    // expected corners.
    const Polygon small = {{I(0), I(0)}, {I(0), I(-1)}, {I(1), I(0)}};
    const Boundary b = unionBoundary(std::vector<Polygon>{large, small});
    ASSERT_EQ(b.status, BoundaryStatus::Ok);
    EXPECT_NE(std::find(b.loop.begin(), b.loop.end(), LatticePoint{I(1), I(0)}), b.loop.end());
    const Polygon expected = {{I(0), I(-1)}, {I(1), I(0)}, {I(2), I(0)}, {I(0), I(2)}};
    EXPECT_EQ(sorted(cornersOf(b.loop)), sorted(expected));
}

TEST(UnionBoundaryTest, RejectsFiguresThatAreNotOneHoleFreeRegion) {
    struct Case {
        const char* name;
        std::vector<Polygon> pieces;
        BoundaryStatus status;
    };
    std::vector<Polygon> ring;  // eight squares around an empty middle
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || y != 1) ring.push_back(square(x, y));
    // Touching at a single point is a pinch, whether two corners meet at (1,1) or a triangle's tip
    // meets the square's side at (1, 0.707).
    const Case cases[] = {
        {"hole", ring, BoundaryStatus::Hole},
        {"corner touch", {square(0, 0), square(1, 1)}, BoundaryStatus::Pinch},
        {"corner on an edge",
         {square(0, 0), {{I(1), H(1)}, {LatticeNum{1, 1}, I(0)}, {LatticeNum{1, 1}, H(2)}}},
         BoundaryStatus::Pinch},
        {"apart", {square(0, 0), square(3, 0)}, BoundaryStatus::Disconnected},
        {"joined", {square(0, 0), square(1, 0)}, BoundaryStatus::Ok},
    };
    for (const auto& c : cases) EXPECT_EQ(unionBoundary(c.pieces).status, c.status) << c.name;
}

TEST(ConvexTestsTest, OverlapAndContainment) {
    const Polygon unit = square(0, 0);
    // A unit square turned by 45°. Two of its corners lie on the sides of the other square and two
    // outside it, so looking for corners strictly inside would miss this overlap.
    const Polygon diamond = {{H(1), I(0)}, {H(2), H(1)}, {H(1), H(2)}, {I(0), H(1)}};
    struct Case {
        const char* name;
        Polygon other;
        bool overlaps;
    };
    // Only shared area counts as overlap. The square shifted by 1 - h, about 0.293, still covers a
    // strip about 0.707 wide.
    const Case cases[] = {
        {"shares an edge", square(1, 0), false},
        {"shares a corner", square(1, 1), false},
        {"same place", unit, true},
        {"shifted by 1 - h",
         {{LatticeNum{1, -1}, I(0)},
          {LatticeNum{2, -1}, I(0)},
          {LatticeNum{2, -1}, I(1)},
          {LatticeNum{1, -1}, I(1)}},
         true},
        {"diamond through the middle", diamond, true},
    };
    for (const auto& c : cases) EXPECT_EQ(interiorsOverlap(unit, c.other), c.overlaps) << c.name;

    const Polygon big = {{I(0), I(0)}, {I(2), I(0)}, {I(2), I(2)}, {I(0), I(2)}};
    const Polygon lShape = {{I(0), I(0)}, {I(2), I(0)}, {I(2), I(1)},
                            {I(1), I(1)}, {I(1), I(2)}, {I(0), I(2)}};
    EXPECT_TRUE(convexInside(square(1, 1), big));
    // Sides lying on the outline still count as inside.
    EXPECT_TRUE(convexInside(square(1, 0), lShape));
    EXPECT_FALSE(convexInside(square(1, 1), lShape));  // the notch
    EXPECT_FALSE(convexInside(big, lShape));
    // A triangle spanning the notch's mouth: corners inside, middle outside.
    EXPECT_FALSE(convexInside({{I(2), I(1)}, {I(1), I(2)}, {I(1), I(1)}}, lShape));
    EXPECT_TRUE(pointInClosedPolygon({I(1), I(1)}, lShape));   // reflex corner
    EXPECT_FALSE(pointInClosedPolygon({H(2), H(2)}, lShape));  // (1.41, 1.41)
}

}  // namespace
}  // namespace levelgen
