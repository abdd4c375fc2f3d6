// The geometry, colour and conversion toolkit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzle/ColorPalettes.h"
#include "puzzle/Tools.h"
#include "storage/JsonTools.h"

using eng::Vec2;
using Points = std::vector<Vec2>;

namespace {

// Corners run counter-clockwise from (x0, y0), in world units, and come back as Clipper integers.
// For example (1, 1) with side 2 and scale 1000 gives (1000,1000), (3000,1000), (3000,3000),
// (1000,3000).
ClipperLib::Path squarePath(double x0, double y0, double side, float scale) {
    Points pts{{float(x0), float(y0)},
               {float(x0 + side), float(y0)},
               {float(x0 + side), float(y0 + side)},
               {float(x0), float(y0 + side)}};
    return Tools::V2lToPolygon(pts, scale);
}

// An L: the unit square at (1,1) is cut out of the 2 x 2 square. Counter-clockwise (y up).
const Points kConcave{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

}  // namespace

// Counter-clockwise polygons have a negative signed area here, the reverse of the usual shoelace
// convention with y up. Code that reads the winding from the sign depends on this. The L covers 2
// x 2 less the unit notch, hence 3.
TEST(ToolsAreaTest, WindingSignAndArea) {
    struct Case {
        const char* what;
        Points polygon;
        float signedArea;
    };
    Points clockwise(kConcave.rbegin(), kConcave.rend());
    const Case cases[] = {
        {"counter-clockwise unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, -1},
        {"clockwise unit square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1},
        {"concave L counter-clockwise", kConcave, -3},
        {"concave L clockwise", clockwise, 3},
        {"empty", {}, 0},
        {"segment", {{0, 0}, {5, 5}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(Tools::SignedPolygonArea(c.polygon), c.signedArea);
        // PolygonArea drops the sign, so it gives the same size for either winding. Fewer than
        // three points enclose nothing and give 0 from both functions.
        EXPECT_FLOAT_EQ(Tools::PolygonArea(c.polygon), std::fabs(c.signedArea));
    }
}

// Points on the outline follow a half-open rule: the left and bottom edges belong to the polygon,
// the right edge and the notch's lower edge do not. Polygons that share an edge therefore do not
// both claim a point on it.
TEST(ToolsAreaTest, EvenOddContainmentOnAConcavePolygon) {
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, true},  {{1.5f, 0.5f}, true},
        {{0.5f, 1.5f}, true},  {{1.5f, 1.5f}, false},  // in the notch
        {{2.5f, 0.5f}, false}, {{-0.5f, 1}, false},
        {{1, 3}, false},       {{0, 0.5f}, true},  // left edge counts in
        {{2, 0.5f}, false},                        // right edge counts out
        {{0.5f, 1}, true},                         // level with a vertex
        {{1.5f, 1}, false},  // on the notch's lower edge: the half-open rule puts it out
        {{1.5f, 0}, true},   // on the bottom edge: in
        {{-1, 0}, false},    // level with the bottom edge, left of the polygon
    };
    std::vector<eng::Vec3> concave3;
    // The z of 7 has no bearing on the result: the Vec3 overload must agree with the 2D function
    // on every case.
    for (auto p : kConcave) concave3.emplace_back(p, 7.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(Tools::CalculateVertInArea(c.point, kConcave), c.inside);
        EXPECT_EQ(Tools::isVertInArea(c.point, concave3), c.inside);
    }
    EXPECT_FALSE(Tools::isVertInArea(Vec2{0, 0}, Points{}));
}

TEST(ToolsAreaTest, EvenOddCountsOverlappingLoopsOut) {
    // A polygon that runs twice around the same square: even-odd makes its inside empty.
    Points twice{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A ray from the middle to the right crosses the side x = 1 twice, an even number, so the
    // point counts as outside. A non-zero rule would see a winding of two and call it inside.
    EXPECT_FALSE(Tools::CalculateVertInArea({0.5f, 0.5f}, twice));
}

TEST(ToolsAreaTest, ShapeRectPositionIsTheCentre) {
    CentredRect r = Tools::ShapeRect({{0, 0}, {4, 0}, {4, 2}});
    EXPECT_EQ(r.position, (Vec2{2, 1}));
    EXPECT_EQ(r.size, (Vec2{4, 2}));
    // The corners are given with y descending, and the size still comes out positive: x from -3 to
    // -1 is 2 wide around -2, y from -5 to -1 is 4 high around -3.
    CentredRect neg = Tools::ShapeRect({{-3, -1}, {-1, -5}});
    EXPECT_EQ(neg.position, (Vec2{-2, -3}));
    EXPECT_FLOAT_EQ(neg.width(), 2);
    EXPECT_FLOAT_EQ(neg.height(), 4);
}

TEST(ToolsAreaTest, PolygonMoveAndTriangleDirection) {
    Points moved = Tools::PolygonMove({{0, 0}, {1, 2}}, {0.5f, -1});
    EXPECT_EQ(moved, (Points{{0.5f, -1}, {1.5f, 1}}));
    // True means clockwise with y up. Three points on one line give false as well, so false alone
    // does not prove a counter-clockwise triangle.
    EXPECT_TRUE(Tools::CheckTriangleDir({0, 0}, {0, 1}, {1, 0}));
    EXPECT_FALSE(Tools::CheckTriangleDir({0, 0}, {1, 0}, {0, 1}));
    EXPECT_FALSE(Tools::CheckTriangleDir({0, 0}, {1, 1}, {2, 2}));
}

TEST(ToolsDistanceTest, PointToSegment) {
    struct Case {
        Vec2 p;
        double expected;
    };
    const Case cases[] = {
        {{5, 1}, std::sqrt(2.0)},  // beyond the far end
        {{-3, 4}, 5},              // before the near end
        {{2, 3}, 3},               // above the middle
        {{0, 0}, 0},               // on an end
        {{4, 0}, 0},
        {{2, 0}, 0},  // on the segment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        // The segment's two ends come first, then the point. Past an end the distance is taken to
        // that end, not to the endless line: (5, 1) is 1 right of and 1 above (4, 0), giving the
        // root of 2 where the line would give 1.
        EXPECT_NEAR(Tools::pointToLine(0, 0, 4, 0, c.p.x, c.p.y), c.expected, 1e-9);
    }
    // A degenerate segment gives the distance to its point.
    EXPECT_NEAR(Tools::pointToLine(1, 1, 1, 1, 4, 5), 5, 1e-9);
    EXPECT_DOUBLE_EQ(Tools::lineSpace(Vec2{0, 0}, Vec2{3, 4}), 5);
}

// Angles are in degrees, counter-clockwise from the positive x axis, and run on past 180 instead
// of turning negative: straight down is 270, not -90.
TEST(ToolsDistanceTest, AngleOfADirection) {
    struct Case {
        Vec2 end;
        double degrees;
    };
    const Case cases[] = {
        {{1, 0}, 0},     {{1, 1}, 45},   {{0, 1}, 90},   {{-1, 0}, 180},
        {{-1, -1}, 225}, {{0, -1}, 270}, {{1, -1}, 315}, {{-2, 0.000001f}, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.end.x) + "," + std::to_string(c.end.y));
        // The tolerance leaves room for the last case, whose end lies a millionth above the axis
        // at x = -2. Its true angle is about 0.00003 degrees short of 180.
        EXPECT_NEAR(Tools::GetAngle({0, 0}, c.end), c.degrees, 1e-4);
    }
    // Only the difference of the two points matters: (3, 2) seen from (3, 3) is straight down.
    EXPECT_NEAR(Tools::GetAngle({3, 3}, {3, 2}), 270, 1e-9);
    // Two equal points have no direction and the result is NaN. Comparisons such as less-than with
    // it are false, so a caller must rule out equal points or test for NaN first.
    EXPECT_TRUE(std::isnan(Tools::GetAngle({1, 1}, {1, 1})));
}

TEST(ToolsDistanceTest, RotationTurnsClockwiseForPositiveAngles) {
    struct Case {
        Vec2 v;
        float angle;
        Vec2 expected;
    };
    const Case cases[] = {
        {{1, 0}, 90, {0, -1}}, {{0, 1}, 90, {1, 0}},
        {{1, 0}, -90, {0, 1}}, {{2, 0}, 45, {std::sqrt(2.0f), -std::sqrt(2.0f)}},
        {{1, 2}, 360, {1, 2}},
    };
    for (const auto& c : cases) {
        Vec2 got = Tools::RotationMatrix(c.v, c.angle);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6);
        EXPECT_NEAR(got.y, c.expected.y, 1e-6);
    }
    // The arc function turns the other way from RotationMatrix: 90 degrees around (1, 1) at radius
    // 2 lands above the centre at (1, 3), while the rotation above takes (1, 0) down to (0, -1).
    Vec2 arc = Tools::GetPosOnArcByAngle({1, 1}, 2, 90);
    EXPECT_NEAR(arc.x, 1, 1e-6);
    EXPECT_NEAR(arc.y, 3, 1e-6);
}

// The ends of the list are treated differently. The first point is dropped when it lies between
// the last point and the second, but the last point stays even when it lies on the line back to
// the first. The tolerance acts as an angle in degrees: a rise of 0.03 over a length of 1 leans
// about 1.7 degrees each way, a turn of about 3.4, which goes at 5 and stays at 1.
TEST(ToolsMergeLineTest, RemovesPointsOnStraightLines) {
    struct Case {
        const char* what;
        float slope;
        Points in;
        Points ignore;
        Points expected;
    };
    const Case cases[] = {
        {"collinear middle point",
         5,
         {{0, 0}, {1, 0}, {2, 0}, {2, 2}},
         {},
         {{0, 0}, {2, 0}, {2, 2}}},
        {"several in a row",
         5,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}},
         {},
         {{0, 0}, {3, 0}, {3, 3}}},
        {"first point between last and second",
         5,
         {{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
         {},
         {{2, 0}, {2, 2}, {0, 2}, {0, 0}}},
        {"last point is never a candidate",
         5,
         {{0, 0}, {2, 2}, {2, 0}, {1, 0}},
         {},
         {{0, 0}, {2, 2}, {2, 0}, {1, 0}}},
        {"bend inside the tolerance",
         5,
         {{0, 0}, {1, 0.03f}, {2, 0}, {1, 2}},
         {},
         {{0, 0}, {2, 0}, {1, 2}}},
        {"bend beyond the tolerance",
         1,
         {{0, 0}, {1, 0.03f}, {2, 0}, {1, 2}},
         {},
         {{0, 0}, {1, 0.03f}, {2, 0}, {1, 2}}},
        {"ignored points stay",
         5,
         {{0, 0}, {1, 0}, {2, 0}, {2, 2}},
         {{1, 0}},
         {{0, 0}, {1, 0}, {2, 0}, {2, 2}}},
        {"repeated point goes", 5, {{0, 0}, {2, 0}, {2, 0}, {2, 2}}, {}, {{0, 0}, {2, 0}, {2, 2}}},
        {"real corners stay",
         30,
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
         {},
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"single point", 5, {{1, 1}}, {}, {{1, 1}}},
        {"empty", 5, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Points verts = c.in;
        // The list is edited in place. A null ignore list means that no point is protected.
        Tools::MergeLine(c.slope, verts, c.ignore.empty() ? nullptr : &c.ignore);
        ASSERT_EQ(verts.size(), c.expected.size());
        // Points that survive must be the very input values, in their old order, so they are
        // compared without a tolerance.
        for (size_t i = 0; i < verts.size(); ++i) EXPECT_TRUE(verts[i].exactEqual(c.expected[i]));
    }
}

// An offset is a destination point minus a source point, taken over all pairs. Of the eight pairs
// here four are kept; (1, 1) from (0, 0) is about 1.41 long and is dropped, while from (1, 0) it
// is (0, 1), exactly the range.
TEST(ToolsAlignTest, OffsetsWithinRangeShortestFirst) {
    Points src{{0, 0}, {1, 0}};
    Points des{{0.3f, 0}, {0, 0.8f}, {5, 5}, {1, 1}};
    Points got = Tools::ShapeAlign(src, des, 1);
    // (0.3,0) from both sources, (0,0.8) from (0,0), (0,1) from (1,0); the rest are too far.
    ASSERT_EQ(got.size(), 4u);
    // Because the shortest comes first, a caller that tries the offsets in turn can stop at the
    // first one that fits. Equal lengths may follow each other.
    for (size_t i = 1; i < got.size(); ++i) EXPECT_LE(got[i - 1].magnitude(), got[i].magnitude());
    EXPECT_EQ(got, (Points{{0.3f, 0}, {-0.7f, 0}, {0, 0.8f}, {0, 1}}));  // at the range is in
    EXPECT_TRUE(Tools::ShapeAlign(src, {{9, 9}}, 1).empty());
    EXPECT_TRUE(Tools::ShapeAlign({}, des, 1).empty());
}

// Truncation drops the fraction on both sides of zero, so -0.5 becomes 0 and -1.99 becomes -1,
// where rounding down would give -1 and -2. Values outside the 32-bit range are held at its limits
// and NaN becomes 0; a plain cast of either to a 32-bit integer is undefined in C++.
TEST(ToolsClipperTest, ConversionTruncatesTowardZero) {
    struct Case {
        Vec2 point;
        float scale;
        ClipperLib::cInt x, y;
    };
    const float big = 1e10f;
    const Case cases[] = {
        {{-0.5f, 1.99f}, 1, 0, 1},
        {{-1.99f, -0.5f}, 1, -1, 0},
        {{0.1234567f, -0.1234567f}, 1000000, 123456, -123456},
        {{-2.5f, 2.5f}, 1000000, -2500000, 2500000},
        {{big, -big}, 1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()},
        {{std::numeric_limits<float>::quiet_NaN(), 0}, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        ClipperLib::Path p = Tools::V2lToPolygon({c.point}, c.scale);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].X, c.x);
        EXPECT_EQ(p[0].Y, c.y);
    }
}

TEST(ToolsClipperTest, ProductIsNarrowedToFloatBeforeTruncation) {
    // 2.000001f * 1e6 is 2000000.95... in double, which would truncate to 2000000; narrowed to
    // float the product is 2000001.
    ClipperLib::Path p = Tools::V2lToPolygon({{2.000001f, -2.000001f}}, 1000000);
    // Floats near two million are 0.125 apart, so 2000000.95 moves to 2000001 before the fraction
    // is cut. Computing the product in double would shift this coordinate by one unit.
    EXPECT_EQ(p[0].X, 2000001);
    EXPECT_EQ(p[0].Y, -2000001);
}

// The snap search converts each candidate in place; it must give the integers the two-step
// conversion gives, rounding included.
TEST(ToolsClipperTest, MovedConversionMatchesMoveThenConvert) {
    // The third point is the value from the test above, whose integer depends on the product being
    // narrowed to float.
    const std::vector<eng::Vec2> points = {{0.1f, 0.2f}, {-3.3333333f, 1.7f}, {2.000001f, -0.5f}};
    const eng::Vec2 offsets[] = {
        {0, 0}, {0.18f, 0.12f}, {-0.7071068f, 0.7071068f}, {1e-7f, -1e-7f}};
    ClipperLib::Path into{{9, 9}};  // whatever it held before is replaced
    for (eng::Vec2 o : offsets) {
        Tools::V2lToPolygon(points, o, 1000000, into);
        // PolygonMove returns float points, so there the sum is rounded to float before it is
        // scaled. The in-place overload has to reproduce both roundings, since the comparison is
        // exact to the single unit.
        EXPECT_EQ(into, Tools::V2lToPolygon(Tools::PolygonMove(points, o), 1000000));
    }
}

TEST(ToolsClipperTest, PolygonsConvertBackToWorldUnits) {
    std::vector<Points> lists{{{0.5f, -0.25f}, {1, 2}}, {}};
    ClipperLib::Paths paths = Tools::V2llToPolygons(lists, Tools::kClipperScale);
    ASSERT_EQ(paths.size(), 2u);
    // An empty list keeps its place as an empty path, so indices still match between the lists and
    // the paths.
    EXPECT_TRUE(paths[1].empty());
    auto back = Tools::PolygonsToV2LL(paths, Tools::kClipperScale);
    ASSERT_EQ(back.size(), 2u);
    // These coordinates are exact binary fractions that survive the scaling, so the round trip can
    // be compared for equality. Coordinates with more digits than the scale keeps would come back
    // truncated.
    EXPECT_EQ(back[0], lists[0]);
}

TEST(ToolsClipperTest, IntersectionAndDifferenceAreas) {
    const float scale = Tools::kClipperScale;
    ClipperLib::Paths a{squarePath(0, 0, 2, scale)};
    ClipperLib::Paths b{squarePath(1, 1, 2, scale)};
    ClipperLib::Paths far{squarePath(5, 5, 1, scale)};
    struct Case {
        const char* what;
        bool intersect;
        const ClipperLib::Paths& subject;
        // The empty clip in the last case is a temporary bound to this reference. It lives as long
        // as the array only because Case is an aggregate filled with braces; giving Case a
        // constructor would leave the reference dangling.
        const ClipperLib::Paths& clip;
        float area;
    };
    const Case cases[] = {
        {"overlapping squares meet in a unit square", true, a, b, 1},
        {"disjoint squares do not meet", true, a, far, 0},
        {"a square meets itself whole", true, a, a, 4},
        {"difference of overlapping squares", false, a, b, 3},
        {"difference with nothing to cut", false, a, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClipperLib::Paths out;
        bool ok = c.intersect ? Tools::ClipIntersection(c.subject, c.clip, out)
                              : Tools::ClipDifference(c.subject, c.clip, out);
        // An empty result is not a failure: the disjoint squares return true with area 0, and so
        // does cutting with an empty clip, which leaves the subject whole.
        EXPECT_TRUE(ok);
        // PolygonsArea takes the scale out again, so areas are in world units. Squares 0 to 2 and
        // 1 to 3 share 1 x 1, and the difference is 4 - 1 = 3.
        EXPECT_NEAR(Tools::PolygonsArea(out, scale), c.area, 1e-5);
    }
}

TEST(ToolsClipperTest, NonZeroFillCountsOverlappingSubjectsOnce) {
    const float scale = Tools::kClipperScale;
    // Two subjects covering the same square: with non-zero fill the result is one square.
    ClipperLib::Paths subjects{squarePath(0, 0, 2, scale), squarePath(0, 0, 2, scale)};
    ClipperLib::Paths out;
    // The doubled subject has a winding of two, which non-zero fill still counts as filled.
    // Even-odd fill would cancel the two squares and return nothing.
    ASSERT_TRUE(Tools::ClipIntersection(subjects, {squarePath(0, 0, 2, scale)}, out));
    EXPECT_NEAR(Tools::PolygonsArea(out, scale), 4, 1e-5);
}

TEST(ToolsClipperTest, HolesSubtractFromTheArea) {
    const float scale = Tools::kClipperScale;
    ClipperLib::Paths ring;
    ASSERT_TRUE(
        Tools::ClipDifference({squarePath(0, 0, 4, scale)}, {squarePath(1, 1, 2, scale)}, ring));
    // The ring comes back as two paths, the outer square and the hole. Their areas have to be
    // combined with opposite signs, 16 - 4 = 12; adding the sizes would give 20.
    EXPECT_EQ(ring.size(), 2u);
    EXPECT_NEAR(Tools::PolygonsArea(ring, scale), 12, 1e-4);
}

TEST(ToolsClipperTest, FailuresAreLoggedAndGiveAnEmptyResult) {
    // Coordinates beyond Clipper's range make it throw; nothing escapes.
    const ClipperLib::cInt huge = std::numeric_limits<ClipperLib::cInt>::max();
    // This path is used as subject, as clip and as offset input, so each way into Clipper is tried
    // with coordinates it rejects.
    ClipperLib::Paths bad{{{0, 0}, {huge, 0}, {huge, huge}}};
    ClipperLib::Paths ok{squarePath(0, 0, 1, 1000)};
    struct Case {
        const char* what;
        std::function<bool(ClipperLib::Paths&)> run;
    };
    const Case cases[] = {
        {"intersection", [&](ClipperLib::Paths& s) { return Tools::ClipIntersection(bad, ok, s); }},
        {"difference", [&](ClipperLib::Paths& s) { return Tools::ClipDifference(ok, bad, s); }},
        {"offset",
         [&](ClipperLib::Paths& s) {
             return Tools::OffsetPolygons(bad, 5, ClipperLib::jtRound, s);
         }},
        {"nothing to clip",
         [&](ClipperLib::Paths& s) { return Tools::ClipIntersection({}, {}, s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        // The result starts with a stale path, so finding it empty shows that a failed call clears
        // it and a caller cannot mistake old data for an answer.
        ClipperLib::Paths solution{{{1, 1}}};
        // Subject and clip both empty count as a failure too, unlike an empty clip against a real
        // subject.
        EXPECT_FALSE(c.run(solution));
        EXPECT_TRUE(solution.empty());
        EXPECT_TRUE(log.contains("Clipper"));
    }
}

TEST(ToolsClipperTest, OffsetOfASquare) {
    const float scale = Tools::kClipperScale;
    ClipperLib::Paths square{squarePath(0, 0, 2, scale)};
    const float pi = 3.14159265f;
    struct Case {
        const char* what;
        // Measured in Clipper's integer units, not world units: scale stands for one world unit,
        // and a plain 1 is the smallest step. A negative value shrinks.
        double delta;
        ClipperLib::JoinType join;
        float area;
        float tolerance;
    };
    // The 2 x 2 square and four strips of 2 x 1 make 12. Round corners add four quarter circles of
    // radius 1, together pi. A square join cuts each unit corner at distance 1 along its diagonal,
    // losing a triangle of height 0.414 and area 0.172, so the total is about 15.31. Shrinking by
    // 0.5 on each side leaves 1 x 1.
    const Case cases[] = {
        // Grown by 1: the square, four side strips and the corners.
        {"round corners are quarter circles", scale, ClipperLib::jtRound, 12 + pi, 1e-3f},
        {"square corners are cut at distance delta", scale, ClipperLib::jtSquare,
         12 + 4 * (1 - (std::sqrt(2.0f) - 1) * (std::sqrt(2.0f) - 1)), 1e-3f},
        {"shrinking keeps a square", -0.5 * scale, ClipperLib::jtSquare, 1, 1e-5f},
        {"one integer unit barely changes it", 1, ClipperLib::jtRound, 4, 1e-4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClipperLib::Paths out;
        ASSERT_TRUE(Tools::OffsetPolygons(square, c.delta, c.join, out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NEAR(Tools::PolygonsArea(out, scale), c.area, c.tolerance);
    }
}

// Exactly six or eight hex digits are accepted, in either case and without a leading #. Six digits
// mean full opacity. Other text gives opaque white and a warning, so bad input still yields a
// usable colour.
TEST(ToolsColourTest, HexToColor) {
    struct Case {
        const char* hex;
        eng::Color32 expected;
        bool warned;
    };
    const Case cases[] = {
        {"ff000080", {255, 0, 0, 128}, false},
        {"00ff00", {0, 255, 0, 255}, false},
        {"A99E97FF", {0xA9, 0x9E, 0x97, 255}, false},
        {"533D30", {0x53, 0x3D, 0x30, 255}, false},
        {"", {255, 255, 255, 255}, true},
        {"fff", {255, 255, 255, 255}, true},
        {"ff00008", {255, 255, 255, 255}, true},
        {"gg0000", {255, 255, 255, 255}, true},
        {"#ff0000", {255, 255, 255, 255}, true},
        {"ff0000ff00", {255, 255, 255, 255}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        eng::LogCapture log;
        eng::Color got = Tools::HexToColor(c.hex);
        EXPECT_EQ(got, c.expected.toColor());
        // The warning has to quote the rejected text itself. For the empty string that means a
        // bare pair of quotes must appear in the log.
        EXPECT_EQ(log.contains(std::string("\"") + c.hex + "\""), c.warned);
    }
    EXPECT_FLOAT_EQ(Tools::HexToColor("ff000080").a, 128.0f / 255.0f);
}

TEST(ToolsColourTest, ColorToHexCasesRgbUpperAndAlphaLower) {
    EXPECT_EQ(Tools::ColorToHex({0xA9, 0x9E, 0x07, 0xAB}, true), "A99E07ab");
    EXPECT_EQ(Tools::ColorToHex({0xA9, 0x9E, 0x07, 0xAB}, false), "A99E07");
    // The mixed case of the output does no harm when it is read back: all four channels survive
    // the round trip.
    EXPECT_EQ(Tools::HexToColor(Tools::ColorToHex({1, 2, 3, 4}, true)),
              (eng::Color32{1, 2, 3, 4}.toColor()));
}

TEST(ToolsColourTest, GradientColorIsAConsecutiveRunOfOnePalette) {
    for (int count : {1, 7, 14, 15}) {
        SCOPED_TRACE(count);
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            // Seeding makes each draw repeatable, so a failure can be reproduced from its seed and
            // count.
            eng::Random::seed(seed);
            eng::LogCapture log;
            // Both are outputs. Starting at -1 makes the range checks below fail if the call does
            // not write them.
            int palette = -1, start = -1;
            auto colors = Tools::GradientColor(count, palette, start);
            ASSERT_GE(palette, 0);
            ASSERT_LT(palette, 5);
            ASSERT_GE(start, 0);
            // For 7 colours the start lies between 0 and 15 - 7 - 1 = 7. For 15 the difference is
            // -1, and the max holds the start at 0.
            ASSERT_LE(start, std::max(0, 15 - count - 1));
            ASSERT_EQ(colors.size(), static_cast<size_t>(count));
            for (int k = 0; k < count; ++k)
                EXPECT_EQ(colors[k],
                          Tools::HexToColor(ColorPalettes::gradientHex[palette][start + k]));
            // The logged endIndex is one past the last colour taken: start 3 with 7 colours uses 3
            // to 9 and logs 10.
            EXPECT_TRUE(log.contains("startIndex:" + std::to_string(start) +
                                     "     endIndex:" + std::to_string(start + count)));
        }
    }
}

TEST(ToolsColourTest, ColourRequestsBeyondAPaletteAreCapped) {
    eng::LogCapture log;
    int palette = -1, start = -1;
    // A palette holds 15 colours, so a request for 20 gets all of them from index 0. A caller must
    // go by the size of the result and not by the count it asked for.
    EXPECT_EQ(Tools::GradientColor(20, palette, start).size(), 15u);
    EXPECT_EQ(start, 0);
    EXPECT_TRUE(log.contains("20 colours"));
    EXPECT_TRUE(Tools::GradientColor(0, palette, start).empty());
    EXPECT_EQ(Tools::GetColorSet(20).size(), 15u);
}

TEST(ToolsColourTest, ColorSetDrawsDistinctColoursOfOnePalette) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::seed(seed);
        auto colors = Tools::GetColorSet(7);
        ASSERT_EQ(colors.size(), 7u);
        std::set<std::string> hexes;
        // Going through hex without alpha gives each colour a text key, so a repeated colour would
        // shrink the set below 7.
        for (auto c : colors) hexes.insert(Tools::ColorToHex(eng::Color32::from(c), false));
        EXPECT_EQ(hexes.size(), 7u);
        int palettesHoldingAll = 0;
        for (const auto& palette : ColorPalettes::gradientHex) {
            int found = 0;
            // Palette entries pass through the same conversion as the drawn colours, so the letter
            // case used in the table cannot hide a match.
            for (auto hex : palette)
                found += hexes.count(
                    Tools::ColorToHex(eng::Color32::from(Tools::HexToColor(hex)), false));
            palettesHoldingAll += found == 7;
        }
        // Exactly one palette may hold all seven. None would mean that the draw mixed palettes,
        // and two would mean that the colours do not tell which palette they came from.
        EXPECT_EQ(palettesHoldingAll, 1);
    }
}

TEST(ToolsFitTest, SelfAdaptionScalUsesTheLargerSide) {
    ShapeDate wide;
    wide.center = {10, 10};
    wide.points = {{0, 0}, {4, 0}, {4, 1}};
    ShapeDate tall;
    tall.center = {-1, 0};
    tall.points = {{0, 0}, {0, 6}};
    // Points are relative to their shape's centre, so this shape spans 10 to 14 by 10 to 11. The
    // larger side, 4, divided by the given size of 2 is the result.
    EXPECT_FLOAT_EQ(Tools::SelfAdaptionScal({wide}, 2), 2);
    // Together: x from -1 to 14 (15), y from 0 to 11 (11).
    EXPECT_FLOAT_EQ(Tools::SelfAdaptionScal({wide, tall}, 5), 3);
    EXPECT_FLOAT_EQ(Tools::SelfAdaptionScal({tall}, 3), 2);
}

TEST(ToolsFitTest, AdaptionScalCentresAndScalesIntoTheImage) {
    ShapeDate s;
    s.center = {10, 20};
    s.points = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    std::vector<ShapeDate> shapes{s};
    float ratio = Tools::AdaptionScal(shapes, {100, 80}, 20);
    // The returned ratio is not the factor applied to the shapes: 25 is returned while the points
    // are multiplied by 20. The two must not be swapped by a caller.
    EXPECT_FLOAT_EQ(ratio, 25);
    // d = (100 - 20) / 4 = 20; the box centre (12, 21) goes to the image centre (50, 40).
    const ShapeDate& out = shapes[0];
    EXPECT_EQ(out.center, (Vec2{(10 - 12) * 20.0f + 50, (20 - 21) * 20.0f + 40}));
    EXPECT_DOUBLE_EQ(out.points[2].x, 80);
    EXPECT_DOUBLE_EQ(out.points[2].y, 40);
    // The shapes were changed in place. Centre (10, 20) plus the scaled points spans 10 to 90 by
    // 20 to 60, so the 20 is split into 10 on the left and 10 on the right of the 100-wide image.
    auto abs = out.GetAbsVerts(true);
    CentredRect r = Tools::ShapeRect(abs);
    EXPECT_EQ(r.position, (Vec2{50, 40}));
    EXPECT_FLOAT_EQ(r.width(), 80);
}

TEST(ToolsJsonTest, CompressedJsonHasNoWhiteSpaceAndAtMostFourDecimals) {
    Level lv;
    ShapeDate shape;
    // The space inside this value must survive, which shows that white space is removed between
    // tokens and not within strings.
    shape.index = "big piece";
    shape.center = {0.123456f, -7.5f};
    shape.points = {{1.0 / 3.0, -2.0 / 3.0, 0}, {12345.678901, 1e-7, 0}};
    lv.tangrams = {shape};
    lv.topicPos = {{0.1f, 0.99999f}};
    std::string pretty = JsonTools::ToJson(std::vector<Level>{lv}, true);
    // Makes sure that the input has line breaks to remove; otherwise the checks below would pass
    // without proving anything.
    ASSERT_NE(pretty.find('\n'), std::string::npos);

    std::string compact = Tools::CompressedJsonProcess(pretty);
    // Outside the string value there is no white space left.
    std::string outside = compact;
    outside.erase(outside.find("big piece"), 9);
    EXPECT_EQ(outside.find_first_of(" \n\r\t"), std::string::npos) << compact;
    // Looks for a point followed by five digits, which would be a fifth decimal left behind.
    EXPECT_FALSE(std::regex_search(compact, std::regex(R"(\.\d{5})"))) << compact;
    EXPECT_NE(compact.find("\"big piece\""), std::string::npos);

    auto back = JsonTools::FromJson<Level>(compact);
    ASSERT_EQ(back.size(), 1u);
    // The shortened text is parsed as double, so the value equals the literal exactly. Rounding
    // would give the same 0.3333 here, but -2/3 on the next line would become -0.6667.
    EXPECT_EQ(back[0].tangrams[0].points[0].x, 0.3333);  // truncated, not rounded
    EXPECT_EQ(back[0].tangrams[0].points[0].y, -0.6666);
    EXPECT_EQ(back[0].tangrams[0].points[1].x, 12345.6789);
    EXPECT_FLOAT_EQ(back[0].tangrams[0].center.x, 0.1234f);
    EXPECT_FLOAT_EQ(back[0].topicPos[0].y, 0.9999f);
}

// The work is done on the text, not on parsed numbers: -0.000012 becomes -0.0000, with its sign
// and zeros kept. An empty _color goes together with its comma, at any depth shown here, while a
// filled one stays. Text inside a string is left alone even when escaped quotes make it look like
// such an entry.
TEST(ToolsJsonTest, CompressedJsonCases) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"{ \"a\" : 1.234567 ,\n \"b\" : [ 2 , 3.5 ] }", R"({"a":1.2345,"b":[2,3.5]})"},
        {R"({"_color":"","x":1})", R"({"x":1})"},
        {"{\"p\": {\"_color\": \"\", \"x\": 1}}", R"({"p":{"x":1}})"},
        {R"({"_color":"ff","x":1})", R"({"_color":"ff","x":1})"},
        {R"({"t":"a b.123456 \"_color\":\"\","})", R"({"t":"a b.123456 \"_color\":\"\","})"},
        {"{\"e\": 1.5e-07, \"n\": -0.000012}", R"({"e":1.5e-07,"n":-0.0000})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Tools::CompressedJsonProcess(c.in), c.out);
    }
}

TEST(ToolsConversionTest, PointListConversions) {
    std::vector<eng::Vec3> v3{{1, 2, 3}, {4, 5, 6}};
    Points v2 = Tools::V3ListToV2List(v3);
    EXPECT_EQ(v2, (Points{{1, 2}, {4, 5}}));
    auto back = Tools::V2ListToV3Arr(v2);
    // The way to 2D and back is lossy: z comes back as 0, so the 3 and 6 are gone.
    EXPECT_EQ(back, (std::vector<eng::Vec3>{{1, 2, 0}, {4, 5, 0}}));
    EXPECT_EQ(Tools::V3ToV2({7, 8, 9}), (Vec2{7, 8}));
    EXPECT_EQ(Tools::V2ToV3({7, 8}), (eng::Vec3{7, 8, 0}));
}
