// Which control a pointer reaches: sibling order, canvas order, canvas groups, clipping.
#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

namespace uitest {
namespace {

using eng::Vec2;
using eng::ui::UiRaycaster;

// Half of the 750 x 1334 that the full-screen panel below uses, so a control centred on its canvas
// has its middle here.
constexpr Vec2 kCentre{375, 667};

// Runs a check in its update, after the event system's (it is made later).
class LateReader : public eng::Component {
public:
    std::function<void()> onUpdate;
    void update() override {
        // The function is set after the component is added, and calling an empty std::function
        // throws, so an unset one is skipped.
        if (onUpdate) onUpdate();
    }
};

class Raycasts : public UiScene {
protected:
    // Two overlapping buttons, B drawn over A; both cover the screen centre.
    void SetUp() override {
        // The base scene comes first because root(), the parent of both buttons, belongs to it.
        // The counts are zeroed here and not only at their declaration, since one test calls SetUp
        // again for each of its cases.
        UiScene::SetUp();
        clicksA = clicksB = 0;
        // A spans x 245 to 445 and B spans 305 to 505, both y 617 to 717. The centre is in both,
        // while x 265 is in A alone.
        a = &button("A", root(), {-30, 0}, {200, 100}, &clicksA);
        b = &button("B", root(), {30, 0}, {200, 100}, &clicksB);
    }
    // Name of the topmost object that takes a pointer at p. An empty string means that the raycast
    // returned null.
    std::string hitName(Vec2 p) {
        auto* o = UiRaycaster::raycast(p);
        return o ? o->name : "";
    }
    eng::ui::Button* a = nullptr;
    eng::ui::Button* b = nullptr;
    int clicksA = 0, clicksB = 0;
};

TEST_F(Raycasts, LaterSiblingIsOnTop) {
    EXPECT_EQ(hitName(kCentre), "B");
    EXPECT_EQ(hitName(kCentre - Vec2{110, 0}), "A");  // only A reaches that far left
    EXPECT_EQ(hitName({10, 10}), "");
    // Only the order among siblings changes here. The tap then shows that clicks follow the same
    // order as the raycast: A counts one and B, still underneath, counts none.
    a->transform().setAsLastSibling();
    EXPECT_EQ(hitName(kCentre), "A");
    tap(kCentre);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(Raycasts, WhatLetsPointersThrough) {
    // Each change is made to B, the upper button. When it lets pointers through, both the hit and
    // the click go to A. When it blocks but cannot be clicked, B is still hit and neither count
    // rises: the click does not fall through to A.
    struct Case {
        const char* name;
        void (*change)(eng::ui::Button& top);
        const char* hit;  // object hit at the centre
        int clicksA, clicksB;
    } cases[] = {
        {"nothing changed", [](eng::ui::Button&) {}, "B", 0, 1},
        {"group not blocking",
         [](eng::ui::Button& t) {
             t.gameObject().addComponent<eng::CanvasGroup>().blocksRaycasts = false;
         },
         "A", 1, 0},
        {"invisible group still blocks",
         [](eng::ui::Button& t) { t.gameObject().addComponent<eng::CanvasGroup>().alpha = 0; }, "B",
         0, 1},
        {"group not interactable blocks without clicking",
         [](eng::ui::Button& t) {
             t.gameObject().addComponent<eng::CanvasGroup>().interactable = false;
         },
         "B", 0, 0},
        {"button not interactable", [](eng::ui::Button& t) { t.interactable = false; }, "B", 0, 0},
        {"image not a raycast target",
         [](eng::ui::Button& t) {
             t.gameObject().getComponent<eng::ui::Image>()->raycastTarget = false;
         },
         "A", 1, 0},
        {"object inactive", [](eng::ui::Button& t) { t.gameObject().setActive(false); }, "A", 1, 0},
        {"image disabled",
         [](eng::ui::Button& t) {
             t.gameObject().getComponent<eng::ui::Image>()->setEnabled(false);
         },
         "A", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes new buttons and zeroes the counts, so b points at a button no earlier case has
        // changed. The change must come after this call.
        SetUp();
        c.change(*b);
        EXPECT_EQ(hitName(kCentre), c.hit);
        tap(kCentre);
        EXPECT_EQ(clicksA, c.clicksA);
        EXPECT_EQ(clicksB, c.clicksB);
    }
}

TEST_F(Raycasts, GroupsReachTheWholeSubtree) {
    // The panel is added after A and B, so it and its child are in front of them.
    auto& panel = rect("Panel", root(), {0.5f, 0.5f}, {0, 0}, {750, 1334});
    auto& group = panel.gameObject().addComponent<eng::CanvasGroup>();
    int clicks = 0;
    // Inner spans y 817 to 917, well above A and B, which end at 717. With the group not blocking,
    // an empty name therefore means that nothing else lies under p.
    auto& inner = button("Inner", &panel.transform(), {0, 200}, {100, 100}, &clicks);
    Vec2 p = inner.gameObject().getComponent<eng::ui::RectTransform>()->screenCenter();
    group.blocksRaycasts = false;
    EXPECT_EQ(hitName(p), "");
    group.blocksRaycasts = true;
    // The pointer reaches Inner again, but a group on its parent now forbids the click. The
    // button's own flag was never touched, so isInteractable() has to take the groups above into
    // account.
    group.interactable = false;
    tap(p);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(inner.isInteractable());
    // A group that ignores its parents decides for itself.
    auto& own = inner.gameObject().addComponent<eng::CanvasGroup>();
    // The panel's group is still not interactable at this point. The count going from 0 to 1 comes
    // only from Inner no longer listening to it.
    own.ignoreParentGroups = true;
    tap(p);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Raycasts, HigherSortingOrderCanvasIsOnTop) {
    // A second root canvas beside the fixture's one. C covers the centre, where A and B are too,
    // so the name that comes back tells which canvas is in front.
    eng::GameObject& top = eng::ui::createUiObject("Overlay");
    top.addComponent<eng::ui::CanvasScaler>();
    auto& overlay = top.addComponent<eng::ui::Canvas>();
    int clicksC = 0;
    button("C", &top.transform(), {0, 0}, {100, 100}, &clicksC);
    EXPECT_EQ(hitName(kCentre), "C");  // made later, same order
    // The order is compared before the age of the canvases: at -1 the overlay goes behind the
    // fixture's canvas, and it comes back in front once that one is at -2.
    overlay.sortingOrder = -1;
    EXPECT_EQ(hitName(kCentre), "B");
    canvas->sortingOrder = -2;
    EXPECT_EQ(hitName(kCentre), "C");
    tap(kCentre);
    EXPECT_EQ(clicksC, 1);
}

TEST_F(Raycasts, ClippedPartsOfAViewportAreNotHit) {
    // The view is centred at (375, 267) and spans y 167 to 367. The cell is centred on its lower
    // edge and spans y 117 to 217. So 25 up is y 192, inside both, and 25 down is y 142, inside
    // the cell but clipped away.
    auto& view = rect("View", root(), {0.5f, 0.5f}, {0, -400}, {300, 200});
    view.gameObject().addComponent<eng::ui::RectMask2D>();
    int clicks = 0;
    // Half inside the 300 x 200 view, half below it.
    auto& cell = button("Cell", &view.transform(), {0, -100}, {100, 100}, &clicks);
    Vec2 c = cell.gameObject().getComponent<eng::ui::RectTransform>()->screenCenter();
    EXPECT_EQ(hitName(c + Vec2{0, 25}), "Cell");
    EXPECT_EQ(hitName(c - Vec2{0, 25}), "");
    tap(c - Vec2{0, 25});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Raycasts, LabelsPassPointersToTheirButton) {
    // The label covers all of B and, as its child, is drawn over it. B is hit first because a Text
    // is not a raycast target until it is told to be.
    auto& label = rect("Label", &b->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    label.gameObject().addComponent<eng::ui::Text>().text = "OK";
    EXPECT_EQ(hitName(kCentre), "B");
    label.gameObject().getComponent<eng::ui::Text>()->raycastTarget = true;
    EXPECT_EQ(hitName(kCentre), "Label");
    tap(kCentre);  // the click goes up to the button
    EXPECT_EQ(clicksB, 1);
}

TEST_F(Raycasts, PointerOverUiForTouchesAndTheMouse) {
    auto& input = eng::Input::instance();
    // Without an id the question is about all pointers, the mouse included. With an id it is about
    // that touch alone.
    EXPECT_FALSE(events->isPointerOverUI());
    input.mouseMove(kCentre);
    EXPECT_TRUE(events->isPointerOverUI());
    input.mouseMove({10, 10});
    EXPECT_FALSE(events->isPointerOverUI());
    input.touchDown(3, {10, 10});
    // Touch 3 is over nothing and touch 4 is over a button, so one answer for both would fail one
    // of the next checks.
    input.touchDown(4, kCentre);
    EXPECT_TRUE(events->isPointerOverUI());
    EXPECT_FALSE(events->isPointerOverUI(3));
    EXPECT_TRUE(events->isPointerOverUI(4));
    // The event system has to run once with the touch down to take the press. Only then does the
    // touch belong to the interface wherever it moves.
    frame();
    // A press the interface took stays the interface's while it moves away.
    input.touchMove(4, {10, 300});
    frame();
    EXPECT_TRUE(events->isPointerOverUI(4));
    // Its release off the interface is still the interface's in that frame, for game code
    // that runs after the event system.
    input.touchUp(4, {10, 300});
    input.touchUp(3, {10, 10});
    bool seenDuringRelease = false;
    auto& late = engine().createObject("LateReader").addComponent<LateReader>();
    // The answer has to be read inside the frame of the release, because after frame() returns the
    // touch is gone and the call gives false. The lambda refers to locals, which is fine as the
    // last frame runs within this test.
    late.onUpdate = [&] { seenDuringRelease = events->isPointerOverUI(4); };
    frame();
    EXPECT_TRUE(seenDuringRelease);
    // Both touches have ended and the mouse still rests at (10, 10), over nothing.
    EXPECT_FALSE(events->isPointerOverUI());
}

}  // namespace
}  // namespace uitest
