// Canonical forms of silhouettes, symmetry, and the triangulation written for them.
#include <gtest/gtest.h>

#include "levelgen/SilhouetteKey.h"
#include "levelgen/Triangulator.h"

namespace levelgen {
namespace {

// Builds silhouettes from exact lattice numbers and checks their keys, symmetry counts and
// triangulation. Figures are moved, turned and mirrored, and the two kinds of key are compared:
// one ignores only position, the other also turns and mirroring. Because the coordinates are
// exact, keys and areas are compared with plain equality, even after a 45° turn.
constexpr LatticeNum I(int v) { return LatticeNum::integer(v); }
// The second component counts halves of √2, so H(1) is about 0.707 and a corner turned by 45°
// needs no rounding.
constexpr LatticeNum H(int v) { return LatticeNum{0, v}; }

// An L of three unit squares with a small-triangle hat: no symmetry at all.
Polygon lFigure() {
    // The hat is the triangle above the upper square. Without it the L would mirror onto itself
    // across its diagonal.
    return {{I(0), I(0)}, {I(2), I(0)}, {I(2), I(1)}, {I(1), I(1)}, {I(1), I(2)}, {I(0), I(3)}};
}

Polygon moved(Polygon p, LatticePoint by) {
    for (auto& v : p) v = v + by;
    return p;
}

Polygon rotatedAbsolute(Polygon p, int steps) {
    for (auto& v : p) v = rotate45(v, steps);
    return p;
}

TEST(SilhouetteKeyTest, EqualUnderTranslationOnly) {
    const Polygon f = lFigure();
    const LatticePoint by{LatticeNum{3, -2}, LatticeNum{-1, 5}};
    Polygon startElsewhere = moved(f, by);
    // Corner 2 becomes the first one, so the key may depend neither on the place nor on the corner
    // the list starts with.
    std::rotate(startElsewhere.begin(), startElsewhere.begin() + 2, startElsewhere.end());
    EXPECT_EQ(translationKey(startElsewhere), translationKey(f));

    const Polygon quarter = rotatedAbsolute(f, 2);
    const Polygon eighth = rotatedAbsolute(f, 1);
    // This holds only because the figure has no symmetry; a square turned by 90° would keep its
    // translation key.
    EXPECT_NE(translationKey(quarter), translationKey(f));
    EXPECT_NE(translationKey(eighth), translationKey(f));
    // Turned or mirrored, it is still the same figure for the player.
    EXPECT_EQ(shapeClassKey(quarter), shapeClassKey(f));
    EXPECT_EQ(shapeClassKey(eighth), shapeClassKey(f));
    EXPECT_EQ(shapeClassKey(transformed(f, 3, true)), shapeClassKey(f));
    // The L without its hat is another figure.
    const Polygon other = {{I(0), I(0)}, {I(2), I(0)}, {I(2), I(1)},
                           {I(1), I(1)}, {I(1), I(2)}, {I(0), I(2)}};
    EXPECT_NE(shapeClassKey(other), shapeClassKey(f));
}

TEST(SilhouetteKeyTest, CountsSymmetries) {
    struct Case {
        const char* name;
        Polygon corners;
        int symmetry;
        bool mirror;
    };
    // The count includes mirrorings: a square has 4 turns and 4 mirrorings, 8 together. The
    // triangle and the parallelogram both reach 2, one by a mirroring and the other by a half
    // turn, so only the flag tells them apart.
    const Case cases[] = {
        {"square", {{I(0), I(0)}, {I(1), I(0)}, {I(1), I(1)}, {I(0), I(1)}}, 8, true},
        {"right isosceles triangle", {{I(0), I(0)}, {I(2), I(0)}, {I(0), I(2)}}, 2, true},
        {"parallelogram", {{I(0), I(0)}, {I(1), I(0)}, {I(2), I(1)}, {I(1), I(1)}}, 2, false},
        {"octagon",
         {{I(1), I(0)},
          {LatticeNum{1, 1}, H(1)},
          {LatticeNum{1, 1}, LatticeNum{1, 1}},
          {I(1), LatticeNum{1, 2}},
          {I(0), LatticeNum{1, 2}},
          {H(-1), LatticeNum{1, 1}},
          {H(-1), H(1)},
          {I(0), I(0)}},
         16,
         true},
        {"L", lFigure(), 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(symmetryCount(c.corners), c.symmetry) << c.name;
        EXPECT_EQ(hasMirrorSymmetry(c.corners), c.mirror) << c.name;
    }
}

TEST(TriangulatorTest, CoversThePolygonExactly) {
    const Polygon comb = {{I(0), I(0)}, {I(4), I(0)}, {I(4), I(2)}, {I(3), I(1)},
                          {I(2), I(2)}, {I(1), I(1)}, {I(0), I(2)}};
    for (const Polygon& poly : {lFigure(), comb, rotatedAbsolute(comb, 1)}) {
        const auto tris = triangulate(poly);
        ASSERT_EQ(tris.size(), poly.size() - 2);
        Surd total;
        for (const auto& t : tris) {
            const Polygon tri = {poly[static_cast<size_t>(t[0])], poly[static_cast<size_t>(t[1])],
                                 poly[static_cast<size_t>(t[2])]};
            // With positive areas only, a flipped triangle can't cancel surplus area in the total.
            EXPECT_GT(doubledSignedArea2(tri).sign(), 0);
            total = total + doubledSignedArea2(tri);
        }
        EXPECT_EQ(total, doubledSignedArea2(poly));
    }
}

}  // namespace
}  // namespace levelgen
