// Exact arithmetic of the tangram lattice.
#include <gtest/gtest.h>

#include "levelgen/LatticePoint.h"

namespace levelgen {
namespace {

constexpr LatticeNum I(int v) { return LatticeNum::integer(v); }
constexpr LatticeNum H(int v) { return LatticeNum{0, v}; }

// Squares settle the close pairs: 577² = 332929 and 2·408² = 332928, so 577 − 408·√2 is just above
// zero.
TEST(LatticeNumTest, SurdSignIsExact) {
    struct Case {
        Surd value;
        int sign;
    };
    // p + q·√2, including pairs whose values lie within 1e-4 of zero.
    const Case cases[] = {
        {{0, 0}, 0},        {{3, 0}, 1},       {{0, -2}, -1},    {{-3, 2}, -1},
        {{3, -2}, 1},       {{-577, 408}, -1}, {{577, -408}, 1}, {{-1393, 985}, 1},
        {{1393, -985}, -1}, {{99, -70}, 1},    {{-99, 70}, -1},  {{1, 1}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.sign(), c.sign) << c.value.p << " + " << c.value.q << "*sqrt2";
}

TEST(LatticeNumTest, ValuesCompareByMagnitudeNotRepresentation) {
    // 1 − √2/2 ≈ 0.29 is smaller than √2/2 ≈ 0.71 though its integer part is larger.
    EXPECT_LT(compare(LatticeNum{1, -1}, H(1)), 0);
    EXPECT_GT(compare(LatticeNum{-2, 3}, LatticeNum{0, 0}), 0);  // 3·0.707 − 2 = 0.12
    EXPECT_EQ(compare(LatticeNum{2, -2}, LatticeNum{2, -2}), 0);
    // 2·(√2/2)·(√2/2) = 1: products are exact.
    EXPECT_EQ(doubledProduct(H(1), H(1)), (Surd{1, 0}));
    // Doubling removes the halves that products of √2/2 bring in. Here 2·3·(1 + √2) = 6 + 6·√2.
    EXPECT_EQ(doubledProduct(I(3), LatticeNum{1, 2}), (Surd{6, 6}));
}

TEST(LatticePointTest, TurnsBy45DegreesAreExact) {
    const LatticePoint e{I(1), I(0)};
    EXPECT_EQ(rotate45(e), (LatticePoint{H(1), H(1)}));
    EXPECT_EQ(rotate45(e, 2), (LatticePoint{I(0), I(1)}));
    EXPECT_EQ(rotate45(LatticePoint{H(2), I(0)}), (LatticePoint{I(1), I(1)}));
    const LatticePoint v{LatticeNum{2, 1}, LatticeNum{-1, 3}};
    ASSERT_TRUE(canRotate45(v));
    EXPECT_EQ(rotate45(v, 8), v);
    EXPECT_EQ(rotate45(v, 4), -v);
    // Turning (√2/2, 0) would need coordinates of 1/2, which no whole a and b can give.
    EXPECT_FALSE(canRotate45(LatticePoint{H(1), I(0)}));
}

TEST(LatticePointTest, DirectionsOfLatticeVectors) {
    struct Case {
        LatticePoint v;
        int dir;
    };
    // Directions count anticlockwise in steps of 45° from 0 along +x, whatever the length. Other
    // angles and the zero vector give −1.
    const Case cases[] = {
        {{I(2), I(0)}, 0},  {{H(1), H(1)}, 1},   {{I(0), I(1)}, 2},  {{I(-1), I(1)}, 3},
        {{H(-2), I(0)}, 4}, {{I(-1), I(-1)}, 5}, {{I(0), H(-1)}, 6}, {{H(3), H(-3)}, 7},
        {{I(1), H(1)}, -1}, {{I(0), I(0)}, -1},  {{I(2), I(1)}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(directionOf(c.v), c.dir) << c.v.dx() << "," << c.v.dy();
}

TEST(LatticePointTest, CollinearityAndSegmentsAreExact) {
    const LatticePoint o{I(0), I(0)};
    const LatticePoint d{H(3), H(3)};
    EXPECT_EQ(orient(o, d, LatticePoint{H(1), H(1)}), 0);
    EXPECT_TRUE(strictlyInsideSegment(LatticePoint{H(1), H(1)}, o, d));
    EXPECT_FALSE(strictlyInsideSegment(d, o, d));
    EXPECT_TRUE(onSegment(d, o, d));
    EXPECT_EQ(orient(o, d, LatticePoint{I(1), I(1)}), 0);
    EXPECT_TRUE(strictlyInsideSegment(LatticePoint{I(1), I(1)}, o, d));  // 1 < 3·0.707
    EXPECT_FALSE(onSegment(LatticePoint{I(3), I(3)}, o, d));
    // (99, 140·√2/2) lies 0.0036 right of the diagonal: not collinear, and on the right.
    EXPECT_EQ(orient(o, LatticePoint{I(1), I(1)}, LatticePoint{I(99), H(140)}), -1);
}

TEST(LatticePointTest, AreaIsExactTimesFour) {
    // A unit square standing on its corner, listed anticlockwise so that the signed area is
    // positive.
    const Polygon square = {{I(0), I(0)}, {H(1), H(1)}, {I(0), H(2)}, {H(-1), H(1)}};
    EXPECT_EQ(doubledSignedArea2(square), (Surd{4, 0}));  // area 1
    EXPECT_DOUBLE_EQ(area(square), 1.0);
}

}  // namespace
}  // namespace levelgen
