// Clicks against drags, press and disabled looks, listeners, toggles and sliders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

using eng::Vec2;

// Half of 750 by 1334, and the middle of the OK button. That button is 200 wide, so a point 40 to
// the right is still on it and one 300 to the right is well off it.
constexpr Vec2 kCentre{375, 667};

class Controls : public UiScene {
protected:
    // Also called from inside a test to start over, so it resets the count and points ok at the
    // newly built button.
    void SetUp() override {
        UiScene::SetUp();
        clicks = 0;
        ok = &button("OK", root(), {0, 0}, {200, 100}, &clicks);
    }
    eng::ui::Button* ok = nullptr;
    int clicks = 0;
};

// Where the pointer is at release decides, not the path it took: sliding 300 away and back still
// clicks. Distance alone does not cancel either, as the wobble ends 40 away and counts; a move
// only cancels the click when a drag handler takes it, as the drag test further down shows.
TEST_F(Controls, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> steps;  // d = down, m = move, u = up
        int clicks;
    } cases[] = {
        {"tap", {{'d', kCentre}, {'u', kCentre}}, 1},
        {"wobble inside",
         {{'d', kCentre}, {'m', kCentre + Vec2{30, 10}}, {'u', kCentre + Vec2{40, 0}}},
         1},
        {"released outside",
         {{'d', kCentre}, {'m', kCentre + Vec2{300, 0}}, {'u', kCentre + Vec2{300, 0}}},
         0},
        {"slid back before release",
         {{'d', kCentre}, {'m', kCentre + Vec2{300, 0}}, {'u', kCentre}},
         1},
        {"pressed outside, released on it", {{'d', {10, 10}}, {'m', kCentre}, {'u', kCentre}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scene, so neither the count nor a pressed state carries over from the
        // previous case.
        SetUp();
        for (auto& [kind, p] : c.steps) {
            if (kind == 'd') down(p);
            if (kind == 'm') moveTo(p);
            if (kind == 'u') up(p);
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(Controls, TheMouseClicksWhenNoFingerIsDown) {
    auto& input = eng::Input::instance();
    input.mouseDown(0, kCentre);
    frame();
    input.mouseUp(0, kCentre);
    frame();
    EXPECT_EQ(clicks, 1);
}

// The press shrink lives in visualScale and leaves localScale at 1. Setting interactable is
// followed by a frame before the tint is read. The final count of 1 comes from the first press,
// which slid off and returned; the press on the disabled button adds nothing.
TEST_F(Controls, PressedAndDisabledLooks) {
    auto* image = ok->gameObject().getComponent<eng::ui::Image>();
    frame();
    EXPECT_EQ(image->tint(), eng::Color::white());
    EXPECT_FLOAT_EQ(ok->visualScale(), 1);
    down(kCentre);
    EXPECT_TRUE(ok->isPressed());
    EXPECT_FLOAT_EQ(ok->visualScale(), 0.95f);
    EXPECT_EQ(image->tint(), ok->pressedColor);
    EXPECT_EQ(ok->transform().localScale, (eng::Vec3{1, 1, 1}));  // drawing only
    moveTo(kCentre + Vec2{300, 0});  // off the button: back to normal while held
    EXPECT_FALSE(ok->isPressed());
    EXPECT_EQ(image->tint(), eng::Color::white());
    moveTo(kCentre);
    EXPECT_TRUE(ok->isPressed());
    up(kCentre);
    EXPECT_FALSE(ok->isPressed());
    EXPECT_EQ(image->tint(), eng::Color::white());
    ok->interactable = false;
    frame();
    EXPECT_EQ(image->tint(), ok->disabledColor);
    down(kCentre);
    EXPECT_FALSE(ok->isPressed());
    up(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AClickOnAButtonThatTakesNoInputIsReportedAsRefused) {
    int refused = 0;
    ok->onRefused.addListener([&] { ++refused; });
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 0);
    // Switched off itself, then under a group that takes no input.
    ok->interactable = false;
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 1);
    // Switched back on so that the next refusal can come only from the group.
    ok->interactable = true;
    auto& group = root()->gameObject().addComponent<eng::CanvasGroup>();
    group.interactable = false;
    tap(kCentre);
    EXPECT_EQ(refused, 2);
    // A press that slides off before the release is no click at all.
    down(kCentre);
    moveTo(kCentre + Vec2{300, 0});
    up(kCentre + Vec2{300, 0});
    EXPECT_EQ(refused, 2);
    // A click from code is not a touch to answer.
    EXPECT_FALSE(ok->click());
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(clicks, 1);
}

// Whether a control takes input follows the canvas groups above it whenever they change: a
// group added, switched, turned off, destroyed, or the control moved under another parent.
TEST_F(Controls, TheGroupsAboveDecideEveryFrame) {
    eng::GameObject& panel = eng::ui::createUiObject("Panel", root());
    eng::GameObject& inner = eng::ui::createUiObject("Inner", &panel.transform());
    ok->transform().setParent(&inner.transform(), false);
    eng::GameObject& elsewhere = eng::ui::createUiObject("Elsewhere", root());
    // Filled in by the second step and used by later ones through the reference capture, so the
    // steps have to run in order.
    eng::CanvasGroup* group = nullptr;
    struct Step {
        std::string what;
        std::function<void()> change;
        bool takesInput;
    };
    // Each step builds on the state left by the one before. The panel's group still says no when
    // the nearer group is added, and ignoreParentGroups hides that answer, giving true. Once the
    // nearer group is destroyed the panel's no reaches the button again, giving false.
    const std::vector<Step> steps = {
        {"no group", [] {}, true},
        {"a group that says no added above",
         [&] {
             group = &panel.addComponent<eng::CanvasGroup>();
             group->interactable = false;
         },
         false},
        {"the group says yes", [&] { group->interactable = true; }, true},
        {"the group says no again", [&] { group->interactable = false; }, false},
        {"the group turned off", [&] { group->setEnabled(false); }, true},
        {"the group on", [&] { group->setEnabled(true); }, false},
        {"a group nearer that ignores those above",
         [&] { inner.addComponent<eng::CanvasGroup>().ignoreParentGroups = true; }, true},
        {"moved out from under both",
         [&] { ok->transform().setParent(&elsewhere.transform(), false); }, true},
        {"moved back", [&] { ok->transform().setParent(&inner.transform(), false); }, true},
        {"the nearer group destroyed",
         [&] { engine().destroy(*inner.getComponent<eng::CanvasGroup>()); }, false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        frames(2);  // a destroy waits for the end of the frame
        EXPECT_EQ(ok->isInteractable(), st.takesInput);
        EXPECT_EQ(ok->graphic()->tint(), st.takesInput ? ok->normalColor : ok->disabledColor);
    }
}

// A call round works on the listeners present when it began: "second" still runs although "first"
// has just removed it, and "added" waits for the next click. On the second tap "first" adds
// another listener, which also has to wait, so "added" appears once.
TEST_F(Controls, ListenersMayChangeTheListWhileCalled) {
    std::vector<std::string> calls;
    ok->onClick.removeAllListeners();
    // Declared ahead of the first listener, which captures it by reference and reads the id
    // assigned afterwards.
    int second = 0;
    ok->onClick.addListener([&] {
        calls.push_back("first");
        ok->onClick.removeListener(second);
        ok->onClick.addListener([&] { calls.push_back("added"); });
    });
    second = ok->onClick.addListener([&] { calls.push_back("second"); });
    tap(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    tap(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// The fixture's counting listener was added first and has counted by the time the button is
// destroyed. The pointer ok must not be used after the frames have run, so the check looks the
// button up by path.
TEST_F(Controls, AClickThatDestroysItsButtonIsSafe) {
    ok->onClick.addListener([this] { engine().destroy(ok->gameObject()); });
    tap(kCentre);
    frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine().find("Canvas/OK"), nullptr);
}

// The toggle starts on, so the first tap reports false and the second true. The last change is
// made without notice and therefore adds no third entry.
TEST_F(Controls, ToggleFlipsAndShowsItsCheck) {
    auto& r = rect("Sound", root(), {0.5f, 0.5f}, {0, 300}, {80, 80});
    r.gameObject().addComponent<eng::ui::Image>();
    auto& check = rect("Check", &r.transform(), {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto& mark = check.gameObject().addComponent<eng::ui::Image>();
    auto& toggle = r.gameObject().addComponent<eng::ui::Toggle>();
    toggle.checkGraphic = mark.handle<eng::ui::Graphic>();
    std::vector<bool> changes;
    toggle.onValueChanged.addListener([&](bool on) { changes.push_back(on); });
    frame();
    tap(r.screenCenter());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    tap(r.screenCenter());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.enabled());
    toggle.setIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// The track is 400 wide, so a press 100 from its left end gives 100 / 400 = 0.25 and a fill 100
// wide. Moving to 104 gives 0.26, to 300 gives 0.75, and 600 is held at 1. That makes four
// changes; the release at the same point reports none.
TEST_F(Controls, SliderFollowsThePointerAlongItsTrack) {
    auto& track = rect("Track", root(), {0.5f, 0.5f}, {0, -300}, {400, 40});
    track.gameObject().addComponent<eng::ui::Image>();
    auto& fillArea = rect("FillArea", &track.transform(), {0, 0}, {0, 0}, {0, 0});
    fillArea.stretchToParent();
    auto& fill = rect("Fill", &fillArea.transform(), {0, 0}, {0, 0}, {0, 0});
    fill.stretchToParent();
    fill.gameObject().addComponent<eng::ui::Image>();
    auto& slider = track.gameObject().addComponent<eng::ui::Slider>();
    slider.fillRect = fill.handle<eng::ui::RectTransform>();
    std::vector<float> values;
    slider.onValueChanged.addListener([&](float v) { values.push_back(v); });
    frame();
    // The bottom-left corner raised by half the track's height of 40, so offsets along x stay on
    // its middle line.
    Vec2 left = track.screenCorners()[0] + Vec2{0, 20};
    down(left + Vec2{100, 0});
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    EXPECT_NEAR(fill.size().x, 100, 1e-2f);
    moveTo(left + Vec2{104, 0});  // follows small moves too
    EXPECT_NEAR(slider.value(), 0.26f, 1e-3f);
    moveTo(left + Vec2{300, 0});
    moveTo(left + Vec2{600, 0});  // beyond the end
    up(left + Vec2{600, 0});
    EXPECT_FLOAT_EQ(slider.value(), 1);
    EXPECT_NEAR(fill.size().x, 400, 1e-2f);
    EXPECT_EQ(values.size(), 4u);
    slider.wholeNumbers = true;
    slider.maxValue = 10;
    slider.setValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
}

// A component that records the drag events it receives.
class DragRecorder : public eng::Component,
                     public eng::ui::IBeginDragHandler,
                     public eng::ui::IDragHandler,
                     public eng::ui::IEndDragHandler {
public:
    void onBeginDrag(eng::ui::PointerEventData& e) override {
        log.push_back("begin");
        // The press position is kept because the pointer has already moved past the threshold when
        // the drag begins.
        start = e.pressPosition;
    }
    void onDrag(eng::ui::PointerEventData& e) override {
        log.push_back("drag");
        total += e.delta;
    }
    void onEndDrag(eng::ui::PointerEventData&) override { log.push_back("end"); }
    std::vector<std::string> log;
    Vec2 start, total;
};

// The cell handles no drags itself, so they go up to the panel's recorder. The first move of 30
// passes the threshold and gives both "begin" and "drag"; the next gives the second "drag". The
// deltas add up to the full 60, so the distance covered before the drag began is not lost.
TEST_F(Controls, ADragGoesToTheNearestDragHandlerAndCancelsTheClick) {
    auto& panel = rect("Panel", root(), {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto& recorder = panel.gameObject().addComponent<DragRecorder>();
    int inner = 0;
    auto& cell = button("Cell", &panel.transform(), {0, 0}, {100, 100}, &inner);
    Vec2 c = cell.gameObject().getComponent<eng::ui::RectTransform>()->screenCenter();
    // Below the threshold: a click, no drag.
    drag(c, c + Vec2{6, 0}, 2);
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(recorder.log.empty());
    // Beyond it: a drag, no click, and the button lets go of its pressed look.
    down(c);
    moveTo(c + Vec2{0, 30});
    // A point 30 up is still on the cell, which reaches 50 from its centre, so it is the drag that
    // ends the pressed look.
    EXPECT_FALSE(cell.isPressed());
    moveTo(c + Vec2{0, 60});
    up(c + Vec2{0, 60});
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(recorder.start, c);
    EXPECT_NEAR(recorder.total.y, 60, 1e-3f);
}

// The held press is dropped at once, without waiting for a frame, and the later release finds no
// press to complete.
TEST_F(Controls, DisablingTheEventSystemReleasesHeldPointers) {
    down(kCentre);
    EXPECT_TRUE(ok->isPressed());
    events->setEnabled(false);
    EXPECT_FALSE(ok->isPressed());
    up(kCentre);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace uitest
