// The tutorial's small components: the hand's drag and tap, the star burst, the spline shape,
// the overlay's touch filter and looks, and the pass-through element.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "outline/OutlineTemplates.h"
#include "tutorial/GuidanceEventPenetrate.h"
#include "tutorial/GuideMask.h"
#include "tutorial/HandAction.h"
#include "tutorial/HandTapAnimation.h"
#include "tutorial/PermeateUI.h"
#include "tutorial/SplineShape.h"
#include "tutorial/SpriteShape.h"
#include "tutorial/StarAction.h"
#include "tutorial/TutorialTemplates.h"
#include "ui/UiScene.h"

namespace {

using eng::Vec2;

// Common ground for the component tests: a headless interface scene whose loop is advanced by
// hand, so motion is checked at chosen times.
class TutorialVisuals : public uitest::UiScene {
protected:
    // Registration comes first, because instantiate finds the hand by its template path. The
    // engine owns the object, so the reference is good only until the hand is destroyed.
    HandAction& MakeHand() {
        TutorialTemplates::Register(engine());
        eng::GameObject* o = engine().instantiate("Prefabs/GuideHand");
        return *o->getComponent<HandAction>();
    }
    // Local position, to be compared with the points given to SetAnim.
    Vec2 At(const HandAction& h) { return h.transform().localPosition.xy(); }
    void Seconds(float s) { loop->seconds(s); }
};

// Follows one whole round by elapsed time: dragging until 2 s, resting at the end at 2.32 s, back
// at the start by 2.52 s, still waiting at 2.72 s and dragging again by 3.32 s.
TEST_F(TutorialVisuals, HandDragsAtItsSpeedThenJumpsBackAndDragsAgainAfterThePauses) {
    HandAction& hand = MakeHand();
    hand.SetAnim({0, 0}, {2, 0});
    EXPECT_EQ(At(hand), Vec2(0, 0));
    Seconds(1);
    EXPECT_NEAR(At(hand).x, 1, 0.05);
    // The extra 0.02 s carries the hand past the exact arrival time, so the tight tolerance does
    // not depend on how frames add up.
    Seconds(1.02f);
    EXPECT_NEAR(At(hand).x, 2, 1e-4);  // a length of 2 at 1 unit a second: 2 seconds
    Seconds(0.3f);
    EXPECT_NEAR(At(hand).x, 2, 1e-4);  // resting at the end
    Seconds(0.2f);
    EXPECT_EQ(At(hand), Vec2(0, 0));  // back at the start, waiting again
    Seconds(0.2f);
    EXPECT_EQ(At(hand), Vec2(0, 0));
    Seconds(0.6f);
    // At 1 unit a second, being past 0.2 means the second drag has been under way for more than
    // 0.2 s. The upper bound shows it is travelling and not already at the end.
    EXPECT_GT(At(hand).x, 0.2f);
    EXPECT_LT(At(hand).x, 2);
}

TEST_F(TutorialVisuals, TapStaysOnThePieceAndADragStartsAtOnceAfterIt) {
    HandAction& hand = MakeHand();
    auto* anim = hand.gameObject().getComponent<HandTapAnimation>();
    hand.SetAnim({0, 0}, {3, 0});
    Seconds(0.5f);
    // Switches from dragging to tapping. From here the hand stays at startPos, which is assigned
    // afterwards, so it must follow the new value and drop the unfinished drag to x = 3.
    hand.ClickTangram();
    hand.startPos = {1, 1};
    EXPECT_TRUE(anim->GetBool(HandTapAnimation::kPlay));
    Seconds(1);
    EXPECT_EQ(At(hand), Vec2(1, 1));
    // A new drag ends the tap animation and begins without the waiting pause: half a second at 1
    // unit a second takes x from -1 to -0.5.
    hand.SetAnim({-1, 0}, {1, 0});
    EXPECT_FALSE(anim->GetBool(HandTapAnimation::kPlay));
    Seconds(0.5f);
    EXPECT_NEAR(At(hand).x, -0.5f, 0.05);
}

TEST_F(TutorialVisuals, PausedHandHoldsStill) {
    HandAction& hand = MakeHand();
    hand.SetAnim({0, 0}, {2, 0});
    Seconds(0.5f);
    hand.Pause();
    const Vec2 held = At(hand);
    // Three seconds exceed the whole 2 second drag, so any time leaking through the pause would
    // move the hand visibly.
    Seconds(3);
    EXPECT_EQ(At(hand), held);
    hand.Resume();
    Seconds(0.5f);
    EXPECT_GT(At(hand).x, held.x);
}

// SetTangram moves the object to the preview layer and takes ownership of it. Giving the hand
// another object destroys the previous one, and destroying the hand destroys the current one.
TEST_F(TutorialVisuals, TheHandOwnsWhatItPointsAt) {
    HandAction& hand = MakeHand();
    eng::GameObject& first = engine().createObject("first");
    eng::GameObject& second = engine().createObject("second");
    hand.SetTangram(&first);
    EXPECT_EQ(first.layer, HandAction::kPreviewLayer);
    // A handle is taken before the object can go, since it turns false on destruction, while the
    // plain reference must not be used after that.
    auto firstHandle = first.handle();
    hand.SetTangram(&second);
    // Destruction is checked only after a frame has run, which gives the engine time to carry it
    // out.
    frame();
    EXPECT_FALSE(firstHandle);
    auto secondHandle = second.handle();
    engine().destroy(hand.gameObject());
    frame();
    EXPECT_FALSE(secondHandle);
}

// The star turns 50 degrees a second: about 25 at 0.5 s and about 49.5 at 0.99 s, both within the
// tolerance. It is still alive at that point and removes itself within the next three frames.
TEST_F(TutorialVisuals, StarSpinsAndShrinksAwayInOneSecond) {
    OutlineTemplates::Register(engine());
    eng::GameObject* star = engine().instantiate(OutlineTemplates::kStar);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->getComponent<StarAction>(), nullptr);
    auto handle = star->handle();
    Seconds(0.5f);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(star->transform().localRotation, 25, 1.5);
    EXPECT_LT(star->transform().localScale.x, 1);
    EXPECT_GT(star->transform().localScale.x, 0);
    Seconds(0.49f);
    // Guards the reads through the raw pointer below, which would be invalid if the star had
    // vanished early.
    ASSERT_TRUE(handle);
    EXPECT_NEAR(star->transform().localRotation, 50, 1.5);
    frames(3);
    EXPECT_FALSE(handle);
}

TEST_F(TutorialVisuals, SetVertsReplacesTheTemplatesTwoPointsWithTheGivenOnes) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
    } cases[] = {
        {"five", {{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 1}}},
        {"one", {{4, 4}}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& o = engine().createObject("spline");
        auto& spline = o.addComponent<SplineShape>();
        // These two points play the part of the template's own; if SetVerts appended instead of
        // replacing, they would turn up in the comparison.
        spline.InsertPointAt(0, {9, 9});
        spline.InsertPointAt(1, {8, 8});
        o.addComponent<SpriteShape>().SetVerts(c.points);
        EXPECT_EQ(spline.Points(), c.points);
        // The test adds no line renderer itself, so it must come with the shape components. It is
        // read without running a frame, so SetVerts has to fill it at once.
        auto* line = o.getComponent<eng::LineRenderer>();
        ASSERT_NE(line, nullptr);
        // An assertion, because the loop below indexes both lists by the same position. For the
        // empty case it also requires the line to be emptied.
        ASSERT_EQ(line->positions.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(line->positions[i].xy(), c.points[i]);
        EXPECT_TRUE(line->loop);
    }
}

// A screen-wide overlay over a back and a pause button, with the guide's filter.
class OverlayFilter : public TutorialVisuals {
protected:
    void SetUp() override {
        TutorialVisuals::SetUp();
        // The buttons are created before the overlay, so the overlay lies on top and receives
        // touches first.
        back = &button("back", root(), {-300, 600}, {84, 84}, &backClicks);
        pause = &button("pause", root(), {300, 600}, {84, 84}, &pauseClicks);
        hint = &button("hint", root(), {-230, -580}, {112, 112}, &hintClicks);
        eng::GameObject& o =
            rect("overlay", root(), {0.5f, 0.5f}, {0, 0}, {750, 1334}).gameObject();
        dim = &o.addComponent<eng::ui::Image>();
        group = &o.addComponent<eng::CanvasGroup>();
        auto& filter = o.addComponent<GuidanceEventPenetrate>();
        // Only back and pause are named to the filter. The hint button is left out on purpose, as
        // the control whose touches must be caught.
        filter.backBtn = back->gameObject().handle();
        filter.pauseBtn = pause->gameObject().handle();
        mask = &o.addComponent<GuideMask>();
        mask->image = dim->handle<eng::ui::Image>();
        mask->group = group->handle<eng::CanvasGroup>();
        frame();
    }
    // Turns a position measured from the canvas centre into screen pixels on the 750 by 1334
    // screen: (-300, 600) becomes (75, 1267).
    Vec2 Screen(Vec2 canvas) { return canvas + Vec2{375, 667}; }

    eng::ui::Button *back = nullptr, *pause = nullptr, *hint = nullptr;
    int backClicks = 0, pauseClicks = 0, hintClicks = 0;
    eng::ui::Image* dim = nullptr;
    eng::CanvasGroup* group = nullptr;
    GuideMask* mask = nullptr;
};

TEST_F(OverlayFilter, BackAndPauseReachTheirButtonsEverythingElseIsCaught) {
    tap(Screen({-300, 600}));
    tap(Screen({300, 600}));
    tap(Screen({-230, -580}));
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(pauseClicks, 1);
    EXPECT_EQ(hintClicks, 0);
    EXPECT_EQ(eng::ui::UiRaycaster::raycast(Screen({0, 0}))->name, "overlay");
}

TEST_F(OverlayFilter, PausedOverlayIsInvisibleAndLetsEverythingThrough) {
    mask->PauseGuide();
    // Being invisible is not enough: the tap below must also reach the hint button, which an
    // overlay that merely faded out could still catch.
    EXPECT_EQ(dim->color, eng::Color(0, 0, 0, 0));
    EXPECT_FALSE(group->interactable);
    tap(Screen({-230, -580}));
    EXPECT_EQ(hintClicks, 1);
    mask->ResumeGuide();
    EXPECT_EQ(dim->color, GuideMask::kShownColor);
    EXPECT_TRUE(group->interactable);
    tap(Screen({-230, -580}));
    // Still 1 from the tap during the pause: the resumed overlay catches this one at the same
    // place.
    EXPECT_EQ(hintClicks, 1);
}

// The cover is created last and lies over both buttons. A press on it is handed to each button
// under that point, not just to the nearest one.
TEST_F(TutorialVisuals, PassThroughElementHandsPressesAndClicksToWhatLiesBelow) {
    int below = 0, under = 0;
    button("below", root(), {0, 0}, {300, 300}, &below);
    button("under", root(), {0, 0}, {200, 200}, &under);
    auto& cover = rect("cover", root(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    cover.gameObject().addComponent<eng::ui::Image>().color = {1, 1, 1, 0.2f};
    cover.gameObject().addComponent<PermeateUI>();
    frame();
    tap({375, 667});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(under, 1);
    // An offset of 130 lies beyond half the width of "under", 100, but within half the width of
    // "below", 150, so only one count rises.
    tap({375 + 130, 667});  // outside "under", inside "below"
    EXPECT_EQ(below, 2);
    EXPECT_EQ(under, 1);
}

}  // namespace
