// Canvas size and scale at several screens, with the width or height matched.
#include <gtest/gtest.h>

#include "UiScene.h"

namespace uitest {
namespace {

using eng::Vec2;

class CanvasScaling : public UiScene {};

TEST_F(CanvasScaling, MatchedSideKeepsTheReferenceSize) {
    struct Case {
        int w, h;
        float match;
        float scale;
        Vec2 canvasSize;
    } cases[] = {
        {750, 1334, 0, 1, {750, 1334}},
        {1080, 2340, 0, 1.44f, {750, 1625}},                // tall phone: width matched
        {1080, 1920, 1, 1920 / 1334.0f, {750.375f, 1334}},  // wide phone: height matched
        {375, 667, 1, 0.5f, {750, 1334}},
        {1500, 1334, 0.5f, std::sqrt(2.0f), {1500 / std::sqrt(2.0f), 1334 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        start(c.w, c.h, c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.05f);
        // A stretched child covers the screen exactly; a corner child keeps its canvas size.
        auto& fill = rect("Fill", root(), {0, 0}, {0, 0}, {0, 0});
        fill.stretchToParent();
        auto corners = fill.screenCorners();
        EXPECT_NEAR(corners[0].x, 0, 0.01f);
        EXPECT_NEAR(corners[0].y, 0, 0.01f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 0.01f);
        auto& badge = rect("Badge", root(), {1, 1}, {-10, -10}, {100, 100});
        auto b = badge.screenCorners();
        EXPECT_NEAR(b[2].x, static_cast<float>(c.w) - 10 * c.scale, 0.01f);
        EXPECT_NEAR(b[2].x - b[0].x, 100 * c.scale, 0.01f);
    }
}

TEST_F(CanvasScaling, ScreenChangesFollowWithoutRebuilding) {
    auto& bar = rect("Bar", root(), {0, 1}, {0, 0}, {0, 0});
    bar.setAnchors({0, 1}, {1, 1});
    bar.setSizeWithCurrentAnchors(eng::ui::Axis::Vertical, 100);
    eng::Screen::set(1080, 2340);
    auto corners = bar.screenCorners();
    EXPECT_NEAR(corners[1].y, 2340, 0.01f);                // still at the top
    EXPECT_NEAR(corners[2].x, 1080, 0.01f);                // still full width
    EXPECT_NEAR(corners[1].y - corners[0].y, 144, 0.01f);  // 100 units at 1.44 pixels each
}

}  // namespace
}  // namespace uitest
