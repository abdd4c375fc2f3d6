/*
 * Draws lines into the fixture's small world and reads back single pixels just inside and just
 * outside the outline they should have. A test sets up its lines, steps and draws a frame with
 * draw(), then compares world points with the line's colour or the background. One pixel is 0.1
 * units wide, so that is the finest edge a probe can tell.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace rendertest {
namespace {

class LineRendering : public RenderFixture {};

struct Probe {
    Vec2 world;
    bool covered;
};

// A pixel that mixes line and background matches neither colour, so a probe must lie clear of the
// edge by about half a pixel.
void expectCoverage(const eng::Image& f, std::initializer_list<Probe> probes, Color color) {
    for (const Probe& p : probes) {
        Color32 c = at(f, p.world.x, p.world.y);
        EXPECT_TRUE(near(c, p.covered ? color : kBackground))
            << "at " << p.world.x << "," << p.world.y;
    }
}

TEST_F(LineRendering, WidthIsCentredOnTheLineAndEndsAreSquare) {
    line("Line", {{-3, 0, 0}, {3, 0, 0}}, 1, kRed);
    expectCoverage(draw(),
                   {{{0, 0.05f}, true},
                    {{0, 0.45f}, true},
                    {{0, -0.45f}, true},
                    {{0, 0.65f}, false},
                    {{0, -0.65f}, false},
                    {{-2.95f, 0}, true},
                    {{3.15f, 0}, false},
                    {{-3.15f, 0}, false}},
                   kRed);
}

TEST_F(LineRendering, WidthRunsFromStartToEnd) {
    auto& l = line("Line", {{-3, 0, 0}, {3, 0, 0}}, 1, kRed);
    l.startWidth = 0.4f;
    l.endWidth = 2;
    // Near the start the width is about 0.43, so the edge lies at 0.21, between the probes at 0.15
    // and 0.45. Near the end it is about 1.97, with the edge at 0.99.
    expectCoverage(draw(),
                   {{{-2.9f, 0.15f}, true},
                    {{-2.9f, 0.45f}, false},
                    {{2.9f, 0.85f}, true},
                    {{2.9f, -0.85f}, true},
                    {{2.9f, 1.15f}, false}},
                   kRed);
}

TEST_F(LineRendering, LoopClosesTheShape) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "open");
        auto& l = line("Square", {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}, 0.6f, kRed);
        l.loop = loop;
        // The left side is the closing segment.
        expectCoverage(draw(), {{{0, -2}, true}, {{2, 0}, true}, {{0, 2}, true}, {{-2, 0}, loop}},
                       kRed);
        engine().destroyImmediate(l.gameObject());
    }
}

TEST_F(LineRendering, CornersAreMiteredOrRounded) {
    struct Case {
        int cornerVertices;
        bool tipCovered;
    };
    // The outer edges, y = -3 and x = 3, meet at (3, -3), 1.41 from the corner. A rounded corner
    // reaches only 1, so it leaves out the first probe but still covers (2.5, -2.5), 0.71 away.
    for (Case c : {Case{0, true}, Case{5, false}}) {
        SCOPED_TRACE(c.cornerVertices);
        auto& l = line("Corner", {{-3, -2, 0}, {2, -2, 0}, {2, 3, 0}}, 2, kRed);
        l.numCornerVertices = c.cornerVertices;
        // The miter's tip lies 1.2 units from the corner, beyond the arc of radius 1.
        expectCoverage(draw(),
                       {{{2.85f, -2.85f}, c.tipCovered},
                        {{2.5f, -2.5f}, true},
                        {{2.9f, -1.5f}, true},
                        {{1.5f, -2.9f}, true},
                        {{1.5f, -1.5f}, true},
                        {{0.5f, -0.5f}, false}},
                       kRed);
        // Gone before the next pass, or the mitered line would still cover the tip that the
        // rounded one must leave bare.
        engine().destroyImmediate(l.gameObject());
    }
}

TEST_F(LineRendering, LocalSpaceFollowsTheObject) {
    auto& l = line("Local", {{0, 0, 0}, {1, 0, 0}}, 0.5f, kRed);
    l.useWorldSpace = false;
    l.transform().localPosition = {1, 1, 0};
    // The scale widens the line too: 0.5 becomes 1, which puts its upper edge at y = 1.5.
    l.transform().localScale = {2, 2, 1};
    // From (1, 1) to (3, 1), 1 unit wide.
    expectCoverage(draw(),
                   {{{2, 1.05f}, true},
                    {{2, 1.45f}, true},
                    {{2, 1.65f}, false},
                    {{0.5f, 1}, false},
                    {{0, 0}, false}},
                   kRed);
}

TEST_F(LineRendering, ColourRunsFromStartToEnd) {
    auto& l = line("Gradient", {{-4, 0, 0}, {4, 0, 0}}, 1, kRed);
    l.startColor = kRed;
    l.endColor = kBlue;
    eng::Image f = draw();
    EXPECT_TRUE(near(at(f, 0.05f, 0), Color(0.5f, 0, 0.5f), 8));
    EXPECT_GT(at(f, -3.5f, 0).r, at(f, 3.5f, 0).r);
    EXPECT_LT(at(f, -3.5f, 0).b, at(f, 3.5f, 0).b);
}

TEST_F(LineRendering, DegenerateLinesDrawNothing) {
    line("Single", {{0, 0, 0}}, 1, kRed);
    line("Repeated", {{1, 1, 0}, {1, 1, 0}}, 1, kRed);
    line("Empty", {}, 1, kRed);
    eng::Image f = draw();
    EXPECT_TRUE(near(at(f, 0, 0), kBackground));
    EXPECT_TRUE(near(at(f, 1, 1), kBackground));
}

TEST_F(LineRendering, HairpinTurnStaysFinite) {
    // The line turns back on itself almost exactly, where an unlimited miter would shoot out
    // hundreds of units. The last two probes look for such a spike beside the line and beyond its
    // end.
    line("Hairpin", {{-3, 0, 0}, {3, 0, 0}, {-3, 0.01f, 0}}, 0.6f, kRed).numCornerVertices = 3;
    eng::Image f = draw();
    EXPECT_TRUE(near(at(f, 0, 0.1f), kRed));
    EXPECT_TRUE(near(at(f, 0, 1.5f), kBackground));
    EXPECT_TRUE(near(at(f, 4, 0), kBackground));
}

}  // namespace
}  // namespace rendertest
