// The scroll view of a level list: 25 rows of 4 cells in a 600-unit viewport.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;
using eng::ui::ScrollRect;

// Distance from one row to the next: a cell of 130 and a gap of 16.
constexpr float kRow = 146;
constexpr int kCells = 100;

class ScrollView : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        view = &rect("Scroll", root(), {0.5f, 0.5f}, {0, 0}, {600, 600});
        // The image gives pointers something to hit between the cells. The tests drag from the
        // centre, which lies in the 16-unit gap between the second and third columns.
        view->gameObject().addComponent<eng::ui::Image>();
        content = &rect("Content", &view->transform(), {0, 1}, {0, 0}, {0, 0});
        // As wide as the view and fixed to its top edge, while fitHeight below sets the height.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setAnchoredPosition({0, 0});
        auto& grid = content->gameObject().addComponent<eng::ui::GridLayoutGroup>();
        grid.cellSize = {130, 130};
        grid.spacing = {16, 16};
        grid.columns = 4;
        grid.fitHeight = true;
        grid.alignment = eng::ui::GridLayoutGroup::Alignment::Center;
        // Position and size given to the cells are placeholders that the grid replaces. They all
        // share one counter, so a test sees that a cell was clicked but not which.
        for (int i = 0; i < kCells; ++i)
            button("Lv" + std::to_string(i + 1), &content->transform(), {0, 0}, {1, 1}, &clicks);
        scroll = &view->gameObject().addComponent<ScrollRect>();
        scroll->content = content->handle<RectTransform>();
        // The content has no height until the grid has run, and the helpers and scroll positions
        // below depend on it.
        frame();
    }
    // How far the content is pushed up: 0 shows the first row, maxY() the last.
    float y() { return content->anchoredPosition().y; }
    // The hidden length, 3634 - 600 = 3034 with the 100 cells of SetUp. It holds for a view 600
    // high.
    float maxY() { return content->size().y - 600; }
    Vec2 centre() { return view->screenCenter(); }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollView, GridSizesTheContentAndPlacesCellsByRow) {
    // There is no gap below the last row, hence 25 * 146 - 16 = 3634.
    EXPECT_NEAR(content->size().y, 25 * kRow - 16, 1e-3f);
    auto* cell5 = engine().find("Canvas/Scroll/Content/Lv5");
    ASSERT_TRUE(cell5);
    auto* r = cell5->getComponent<RectTransform>();
    // The fifth cell starts the second row at the left.
    Vec2 topLeft = r->screenCorners()[1];
    Vec2 contentTopLeft = content->screenCorners()[1];
    EXPECT_NEAR(contentTopLeft.y - topLeft.y, kRow, 1e-3f);
    // What the row leaves free is halved by the centring: (600 - 520 - 48) / 2 = 16.
    EXPECT_NEAR(topLeft.x - contentTopLeft.x, (600 - 4 * 130 - 3 * 16) / 2.0f, 1e-3f);
}

// The grid keeps its layout between frames and lays the cells out again whenever anything it
// depends on changed since: its settings, its cells, a cell moved by others, its own width.
TEST_F(ScrollView, TheGridFollowsEveryChangeOfWhatItLaysOut) {
    auto& grid = *content->gameObject().getComponent<eng::ui::GridLayoutGroup>();
    // Looks the cell up by name at each call, so the helpers below measure where it is now,
    // relative to the content's upper-left corner.
    auto cell = [&](int n) {
        return engine()
            .find("Canvas/Scroll/Content/Lv" + std::to_string(n))
            ->getComponent<RectTransform>();
    };
    auto leftOf = [&](int n) {
        return cell(n)->screenCorners()[1].x - content->screenCorners()[1].x;
    };
    auto topOf = [&](int n) {
        return content->screenCorners()[1].y - cell(n)->screenCorners()[1].y;
    };
    const float left = (600 - 4 * 130 - 3 * 16) / 2.0f;
    eng::GameObject& first = cell(1)->gameObject();  // looked up while it shows
    struct Case {
        std::string change;
        std::function<void()> apply;
        int cellShown;
        float left, top;
    };
    // The cases build on each other and must stay in this order. Each one measures the cell that
    // starts the second row after its change, so the expected left is the side margin and the top
    // is one row. Three columns make that Lv4 with a margin of (600 - 390 - 32) / 2 = 89. In the
    // narrower view the margin is (500 - 568) / 2 = -34, so the row sticks out equally on both
    // sides.
    const std::vector<Case> cases = {
        {"three columns", [&] { grid.columns = 3; }, 4, (600 - 3 * 130 - 2 * 16) / 2.0f, kRow},
        {"back to four", [&] { grid.columns = 4; }, 5, left, kRow},
        {"wider spacing",
         [&] {
             grid.spacing = {20, 20};
         },
         5, (600 - 4 * 130 - 3 * 20) / 2.0f, 150},
        {"spacing back",
         [&] {
             grid.spacing = {16, 16};
         },
         5, left, kRow},
        {"the first cell hidden", [&] { first.setActive(false); }, 6, left, kRow},
        {"shown again", [&] { first.setActive(true); }, 5, left, kRow},
        {"a cell moved by others",
         [&] {
             // Nothing about the grid changes here, yet the next frame must put the cell back in
             // its place.
             cell(5)->setAnchoredPosition({3, 4});
         },
         5, left, kRow},
        {"a new cell first",
         [&] {
             button("Lv0", &content->transform(), {0, 0}, {1, 1}, nullptr)
                 .transform()
                 .setSiblingIndex(0);
         },
         4, left, kRow},
        {"a narrower view",
         [&] {
             view->setSizeDelta({500, 600});
         },
         4, (500 - 4 * 130 - 3 * 16) / 2.0f, kRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // The layout is redone during a frame, so measuring straight after the change would still
        // see the old one.
        frame();
        EXPECT_NEAR(leftOf(c.cellShown), c.left, 1e-3f);
        EXPECT_NEAR(topOf(c.cellShown), c.top, 1e-3f);
    }
    EXPECT_NEAR(content->size().y, 26 * kRow - 16, 1e-3f) << "101 cells: 26 rows";
}

TEST_F(ScrollView, NormalizedPositionRunsFromTopToBottom) {
    // The normalised position runs against the content's movement: 1 is the top, where nothing is
    // pushed up, and 0.25 means 0.75 * 3034 = 2275.5 up.
    struct Case {
        float normalized;
        float pushedUp;  // share of the hidden length the content is moved up
    } cases[] = {{1, 0}, {0, 1}, {0.5f, 0.5f}, {0.25f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized);
        scroll->setVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(y(), c.pushedUp * maxY(), 0.05f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-3f);
    }
}

TEST_F(ScrollView, DragMovesTheContentAndCancelsTheCellClick) {
    // The content follows the finger, so the release lands on the cell that was pressed.
    auto* cell = engine().find("Canvas/Scroll/Content/Lv2")->getComponent<RectTransform>();
    Vec2 from = cell->screenCenter();
    // Ten steps of 20 units. The pointer ends on the cell it pressed, which would be a click if
    // the drag had not taken it over.
    drag(from, from + Vec2{0, 200}, 10);
    EXPECT_TRUE(cell->containsScreenPoint(from + Vec2{0, 200}));
    EXPECT_EQ(clicks, 0);
    // Less than the full 200 is accepted, so the content may trail the pointer a little.
    EXPECT_GT(y(), 150);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollView, InertiaCarriesOnAndSettles) {
    // 300 units in only 5 steps, so the content still has speed when the pointer lets go.
    drag(centre(), centre() + Vec2{0, 300}, 5);  // a quick flick upward
    float atRelease = y();
    EXPECT_GT(scroll->velocity().y, 500);
    frames(10);
    EXPECT_GT(y(), atRelease + 50);
    frames(600);
    // Exactly zero: the speed has to be cut off at the end and not just fade, or the content would
    // creep on and the comparison of positions below would fail.
    EXPECT_EQ(scroll->velocity().y, 0);
    float settled = y();
    frames(5);
    EXPECT_EQ(y(), settled);
    EXPECT_GE(y(), 0);
    EXPECT_LE(y(), maxY() + 0.01f);
}

TEST_F(ScrollView, ElasticEdgesPullBack) {
    struct Case {
        // Each case starts at the edge it pulls beyond, so the whole drag is overshoot. The first
        // gives a negative one and the second a positive one, hence the absolute values.
        const char* name;
        float start;   // normalised position before the drag
        float dragBy;  // pointer movement, pixels
        float settle;  // where the content comes to rest, as a share of the hidden length
    } cases[] = {
        {"pulled down past the top", 1, -300, 0},
        {"pushed up past the bottom", 0, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setVerticalNormalizedPosition(c.start);
        float before = y();
        drag(centre(), centre() + Vec2{0, c.dragBy}, 6);
        float overshoot = y() - before;
        // The rubber band gives less than the pointer moved, but some.
        EXPECT_GT(std::fabs(overshoot), 20);
        EXPECT_LT(std::fabs(overshoot), std::fabs(c.dragBy));
        // The release leaves the content outside its range, and these frames give it time to
        // return to the edge and stop. The next case then starts from rest.
        frames(120);
        EXPECT_NEAR(y(), c.settle * maxY(), 0.5f);
        EXPECT_EQ(scroll->velocity().y, 0);
    }
}

TEST_F(ScrollView, WheelAndStopMovement) {
    auto& input = eng::Input::instance();
    // The wheel event has no position of its own, so the mouse has to be over the view first.
    input.mouseMove(centre());
    input.mouseWheel({0, -3});  // towards the user: further down the list
    frame();
    // A wheel movement down is negative and pushes the content up, so -3 gives plus three times
    // the sensitivity.
    EXPECT_NEAR(y(), 3 * scroll->scrollSensitivity, 1e-3f);
    // The frame in between lets the content move at this speed. After stopMovement() three more
    // frames must not change its position at all, so no inertia is left.
    scroll->setVelocity({0, 2000});
    frame();
    float moving = y();
    scroll->stopMovement();
    frames(3);
    EXPECT_EQ(y(), moving);
}

TEST_F(ScrollView, TappingACellStillClicksIt) {
    // The last cell is far below the view at first, and clipped cells take no pointers, so the
    // list goes to its bottom before the tap.
    scroll->setVerticalNormalizedPosition(0);
    auto* last = engine().find("Canvas/Scroll/Content/Lv100");
    ASSERT_TRUE(last);
    Vec2 p = last->getComponent<RectTransform>()->screenCenter();
    // Makes sure that the cell shows, so a missing click below cannot come from a tap outside the
    // view.
    ASSERT_TRUE(view->containsScreenPoint(p));
    tap(p);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
