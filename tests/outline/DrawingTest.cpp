// The immediate line drawer: which screen quads a GUI-space line becomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/ImmediateDraw.h"
#include "outline/Drawing.h"

namespace {

// Draws lines through Drawing::DrawLine and inspects the quads that ImmediateDraw collected. Input
// is in GUI pixels with y down, while the quads are stored with y up, so the tests flip y with the
// screen height before comparing. The quad list is shared between tests and grows with each line
// drawn, so it has to be cleared before lines are counted.
constexpr int kScreenHeight = 1000;

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::set(750, kScreenHeight);
        eng::ImmediateDraw::clear();
    }
    void TearDown() override { eng::ImmediateDraw::clear(); }
    const std::vector<eng::ImmediateQuad>& quads() { return eng::ImmediateDraw::quads(); }

    // The extent of every quad drawn, back in GUI pixels (y down).
    struct Box {
        float minX, maxX, minY, maxY;
    };
    Box guiBounds() {
        // Starts inside out, so the first corner replaces all four limits; with no quads it stays
        // that way.
        Box b{1e9f, -1e9f, 1e9f, -1e9f};
        for (auto& q : quads())
            for (auto c : q.corners) {
                // With a height of 1000, a stored y of 993 is GUI y 7.
                float y = kScreenHeight - c.y;
                b = {std::min(b.minX, c.x), std::max(b.maxX, c.x), std::min(b.minY, y),
                     std::max(b.maxY, y)};
            }
        return b;
    }
};

TEST_F(DrawingTest, TooShortLinesDrawNothing) {
    for (bool aa : {false, true}) {
        // About 0.0005 pixels long, while the next call has no length at all and so no direction
        // to widen across.
        Drawing::DrawLine({10, 10}, {10.0005f, 10}, eng::Color::white(), 6, aa, 0.8f);
        Drawing::DrawLine({10, 10}, {10, 10}, eng::Color::white(), 6, aa, 0.8f);
    }
    EXPECT_TRUE(quads().empty());
}

TEST_F(DrawingTest, HardLineIsOneFlatQuadOfTheFullWidth) {
    const eng::Color red{1, 0, 0, 0.5f};
    Drawing::DrawLine({10, 10}, {110, 10}, red, 6, false, 0.8f);
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(quads()[0].color, red);
    Box b = guiBounds();
    EXPECT_FLOAT_EQ(b.minX, 10);
    EXPECT_FLOAT_EQ(b.maxX, 110);
    // Half of the width 6 lies on either side of y = 10, giving 7 to 13. The 0.8 passed for the
    // blur doesn't narrow a hard line.
    EXPECT_FLOAT_EQ(b.minY, 7);
    EXPECT_FLOAT_EQ(b.maxY, 13);
}

TEST_F(DrawingTest, SoftLineIsNarrowedByBlurryAndFadesAtBothEdges) {
    const eng::Color tint{0.2f, 0.4f, 0.6f, 1};
    Drawing::DrawLine({10, 10}, {110, 10}, tint, 6, true, 0.8f);
    Box b = guiBounds();
    EXPECT_FLOAT_EQ(b.minX, 10);
    EXPECT_FLOAT_EQ(b.maxX, 110);
    // The width shrinks to 6 * 0.8 = 4.8, so the edges lie 2.4 from y = 10.
    EXPECT_NEAR(b.minY, 7.6f, 1e-4);
    EXPECT_NEAR(b.maxY, 12.4f, 1e-4);
    // Bands from the top edge to the bottom one: faint, solid, faint, all in the tint's hue.
    ASSERT_EQ(quads().size(), 3u);
    std::vector<float> alphas;
    for (auto& q : quads()) {
        // Alpha is evened out first, since the bands may differ from the tint in that alone.
        EXPECT_EQ(q.color.withAlpha(1), tint);
        alphas.push_back(q.color.a);
    }
    EXPECT_LT(alphas[0], alphas[1]);
    EXPECT_LT(alphas[2], alphas[1]);
    EXPECT_FLOAT_EQ(alphas[0], alphas[2]);
}

TEST_F(DrawingTest, QuadRunsAlongTheLineAndSpansItsWidthAcross) {
    struct Case {
        const char* name;
        eng::Vec2 a, b;
    };
    const Case cases[] = {
        {"vertical", {50, 20}, {50, 220}},
        {"diagonal", {0, 0}, {30, 40}},
        {"backwards", {300, 300}, {100, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the quads of earlier cases would still be counted below.
        eng::ImmediateDraw::clear();
        Drawing::DrawLine(c.a, c.b, eng::Color::white(), 4, false, 1);
        ASSERT_EQ(quads().size(), 1u);
        // Back to GUI space: corners 0 and 3 straddle pointA, corners 1 and 2 pointB.
        eng::Vec2 p[4];
        for (int i = 0; i < 4; ++i) {
            eng::Vec2 s = quads()[0].corners[i];
            p[i] = {s.x, kScreenHeight - s.y};
        }
        eng::Vec2 axis = (c.b - c.a).normalized();
        EXPECT_LT(eng::Vec2::distance((p[0] + p[3]) * 0.5f, c.a), 1e-3);
        EXPECT_LT(eng::Vec2::distance((p[1] + p[2]) * 0.5f, c.b), 1e-3);
        // The midpoints fix where the ends lie; this distance and the right angle below fix the
        // width and the direction across the line.
        EXPECT_NEAR(eng::Vec2::distance(p[0], p[3]), 4, 1e-3);
        EXPECT_NEAR(eng::Vec2::dot(p[3] - p[0], axis), 0, 1e-3);
    }
}

}  // namespace
