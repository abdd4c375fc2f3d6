// Layout of rectangles by anchors and pivots, and how it follows parents and moves.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/core/Transform.h"

namespace uitest {
namespace {

using eng::Rect;
using eng::Vec2;
using eng::ui::Axis;
using eng::ui::RectTransform;

// Compares within a thousandth of a pixel, since the layout is float arithmetic. The text names
// the failing check, as several are made in one test.
void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class RectLayout : public UiScene {
protected:
    // A 400 x 300 parent whose lower-left corner is at screen (100, 200), pivot (0.25, 0.5).
    RectTransform& parent() {
        // rect() gives the new rectangle a pivot equal to its anchor, here the lower-left corner,
        // so (100, 200) is at first that corner's place.
        auto& p = rect("Parent", root(), {0, 0}, {100, 200}, {400, 300});
        p.setPivot({0.25f, 0.5f});
        // The anchored position is where the pivot lies, measured from the anchor. With the pivot
        // moved inside, it has to become (200, 350) to keep the corner at (100, 200). The parent
        // then covers x 100 to 500 and y 200 to 500.
        p.setAnchoredPosition({100 + 0.25f * 400, 200 + 0.5f * 300});
        return p;
    }
};

TEST_F(RectLayout, AnchorsPivotAndPositionPlaceTheRectangle) {
    // The size is the distance between the anchors plus sizeDelta, and the position moves the
    // pivot away from its anchor point. For the stretched case with insets, 400 - 20 by 300 - 40
    // gives 380 x 260 around (300, 350), so from (110, 220) to (490, 480). For the half width
    // case, the anchors span 200 and the left edge is moved by 5, so x runs from 105 to 305.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vec2 lowerLeft, upperRight;  // expected, screen pixels
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 325},
         {350, 375}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {110, 430}, {210, 480}},
        {"bottom-right, pivot centre",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-50, 25},
         {100, 50},
         {400, 200},
         {500, 250}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {110, 220},
         {490, 480}},
        {"stretched across, fixed height at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 60},
         {100, 430},
         {500, 490}},
        {"half width from the left",
         {0, 0},
         {0.5f, 1},
         {0, 0},
         {5, 0},
         {0, 0},
         {105, 200},
         {305, 500}},
    };
    RectTransform& p = parent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = rect(c.name, &p.transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
        // All values given to rect() are replaced here. The position is set last, when anchors,
        // pivot and size are final, and must read back unchanged.
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.setPivot(c.pivot);
        r.setSizeDelta(c.sizeDelta);
        r.setAnchoredPosition(c.position);
        // Corners run from the lower left: 0 lower-left, 1 upper-left, 2 upper-right.
        auto corners = r.screenCorners();
        expectNear(corners[0], c.lowerLeft, "lower-left");
        expectNear(corners[2], c.upperRight, "upper-right");
        expectNear(r.anchoredPosition(), c.position, "anchored position reads back");
    }
}

TEST_F(RectLayout, ResizingTheParentKeepsAnchoredPositionsAndStretches) {
    RectTransform& p = parent();
    // Anchor and pivot are both the upper-right corner, so this rectangle's own corner stays 10
    // units inside the parent's.
    auto& corner = rect("Corner", &p.transform(), {1, 1}, {-10, -10}, {50, 50});
    auto& fill = rect("Fill", &p.transform(), {0, 0}, {0, 0}, {0, 0});
    fill.stretchToParent();
    // The pivot stays at (200, 350). The right edge goes from 500 to 200 + 0.75 * 600 = 650 and
    // the top from 500 to 600, so Corner's upper-right should end at (640, 590).
    p.setSizeDelta({600, 500});
    EXPECT_NEAR(fill.size().x, 600, 1e-3f);
    EXPECT_NEAR(fill.size().y, 500, 1e-3f);
    expectNear(corner.anchoredPosition(), {-10, -10}, "anchored position kept");
    // The parent's pivot stayed put, so its right edge moved by 0.75 of the growth.
    Vec2 parentTopRight = p.screenCorners()[2];
    expectNear(corner.screenCorners()[2], parentTopRight - Vec2{10, 10}, "follows the corner");
}

TEST_F(RectLayout, MovingLocalPositionIsAMoveOfTheAnchoredPosition) {
    RectTransform& p = parent();
    auto& r = rect("Child", &p.transform(), {0, 1}, {20, -30}, {40, 40});
    Vec2 before = r.screenCenter();
    // This writes to the transform directly, without any call to the RectTransform, which must
    // still report 20 + 15 = 35 and draw the rectangle at its new place.
    r.transform().localPosition.x += 15;  // as a tween would
    expectNear(r.anchoredPosition(), {35, -30}, "anchored position");
    expectNear(r.screenCenter(), before + Vec2{15, 0}, "moved on screen");
}

TEST_F(RectLayout, ReparentingKeepsTheAnchoredPosition) {
    RectTransform& a = parent();
    auto& b = rect("Other", root(), {1, 1}, {-20, -20}, {200, 100});
    auto& r = rect("Child", &a.transform(), {0, 1}, {10, -10}, {40, 40});
    // With false the child keeps its place relative to the parent and not on the screen, so it
    // jumps to the same offset from the upper-left corner of b.
    r.transform().setParent(&b.transform(), false);
    expectNear(r.anchoredPosition(), {10, -10}, "anchored position");
    Vec2 topLeftOfB = b.screenCorners()[1];
    expectNear(r.screenCorners()[1], topLeftOfB + Vec2{10, -10}, "placed in the new parent");
}

TEST_F(RectLayout, SizesAndOffsets) {
    RectTransform& p = parent();
    auto& r = rect("Band", &p.transform(), {0, 0}, {0, 0}, {0, 0});
    r.setPivot({0.5f, 0.5f});
    // Anchors as wide as the parent but at one height: the width depends on the parent's 400 and
    // the height does not.
    r.setAnchors({0, 0.5f}, {1, 0.5f});
    r.setSizeWithCurrentAnchors(Axis::Horizontal, 300);
    r.setSizeWithCurrentAnchors(Axis::Vertical, 80);
    EXPECT_NEAR(r.size().x, 300, 1e-3f);
    EXPECT_NEAR(r.size().y, 80, 1e-3f);
    // A width of 300 between anchors 400 apart is stored as a difference of -100.
    EXPECT_NEAR(r.sizeDelta().x, -100, 1e-3f);
    // Offsets run from the lower anchor to the lower-left corner and from the upper anchor to the
    // upper-right one. The width becomes 400 - 10 - 30 = 360.
    r.setOffsetMin({10, -40});
    r.setOffsetMax({-30, 40});
    expectNear(r.offsetMin(), {10, -40}, "offsetMin");
    expectNear(r.offsetMax(), {-30, 40}, "offsetMax");
    EXPECT_NEAR(r.size().x, 360, 1e-3f);
    Rect local = r.rect();
    EXPECT_NEAR(local.width, 360, 1e-3f);
    // The local rectangle is measured from the pivot, so with a pivot of 0.5 it starts at -0.5 *
    // 360.
    EXPECT_NEAR(local.x, -180, 1e-3f);
}

TEST_F(RectLayout, RotatedAndScaledRectanglesMapPointsBothWays) {
    RectTransform& p = parent();
    auto& r = rect("Turned", &p.transform(), {0.5f, 0.5f}, {0, 0}, {100, 20});
    // Degrees, counter-clockwise. The local corner (-50, -10) is scaled to (-100, -20), then
    // turned to (20, -100), which from (300, 350) gives (320, 250).
    r.transform().localRotation = 90;
    r.transform().localScale = {2, 2, 1};
    auto corners = r.screenCorners();
    // The parent's centre is at screen (300, 350); the 100 x 20 bar stands 40 x 200.
    expectNear(corners[0], {320, 250}, "lower-left corner turned");
    // The first point is inside only because the bar stands upright. The second would be inside if
    // it still lay flat, 200 x 40.
    EXPECT_TRUE(r.containsScreenPoint({300, 440}));
    EXPECT_FALSE(r.containsScreenPoint({340, 350}));
    // The way back undoes turn and scale: 100 above the centre becomes 100 along the bar, then 50.
    // The result is optional, so it is checked before it is read.
    auto local = r.screenToLocal({300, 450});
    ASSERT_TRUE(local);
    expectNear(*local, {50, 0}, "back to local");
}

}  // namespace
}  // namespace uitest
