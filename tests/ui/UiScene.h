#pragma once
// A headless engine with one canvas and an event system, and helpers to build controls and
// drive pointers over frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class UiScene : public ::testing::Test {
protected:
    void SetUp() override { start(750, 1334); }
    void TearDown() override {
        loop.reset();
        eng::Instances::resetAll();
        eng::Screen::set(750, 1334);
    }

    void start(int screenW, int screenH, float match = 0) {
        loop.reset();
        eng::Instances::resetAll();
        eng::Screen::set(screenW, screenH);
        loop = std::make_unique<eng::HeadlessLoop>();
        eng::GameObject& c = eng::ui::createUiObject("Canvas");
        c.addComponent<eng::ui::CanvasScaler>().matchWidthOrHeight = match;
        canvas = &c.addComponent<eng::ui::Canvas>();
        events = &engine().createObject("EventSystem").addComponent<eng::ui::EventSystem>();
    }

    eng::Engine& engine() { return loop->engine(); }
    eng::Transform* root() { return &canvas->transform(); }

    void frame() {
        loop->frame();
        eng::Input::instance().beginFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A rectangle anchored and pivoted at `anchor` of its parent.
    eng::ui::RectTransform& rect(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                                 eng::Vec2 position, eng::Vec2 size) {
        auto& r = *eng::ui::createUiObject(name, parent).getComponent<eng::ui::RectTransform>();
        r.place(anchor, position, size);
        return r;
    }
    // A solid button centred at a canvas point (from the canvas centre) that counts its clicks.
    eng::ui::Button& button(const std::string& name, eng::Transform* parent, eng::Vec2 centre,
                            eng::Vec2 size, int* clicks) {
        auto& r = rect(name, parent, {0.5f, 0.5f}, centre, size);
        r.gameObject().addComponent<eng::ui::Image>();
        auto& b = r.gameObject().addComponent<eng::ui::Button>();
        if (clicks) b.onClick.addListener([clicks] { ++*clicks; });
        return b;
    }

    // Pointer helpers in screen pixels; each step is one frame.
    void down(eng::Vec2 p, int finger = 0) {
        eng::Input::instance().touchDown(finger, p);
        frame();
    }
    void moveTo(eng::Vec2 p, int finger = 0) {
        eng::Input::instance().touchMove(finger, p);
        frame();
    }
    void up(eng::Vec2 p, int finger = 0) {
        eng::Input::instance().touchUp(finger, p);
        frame();
    }
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }
    // Presses at from, moves to `to` in equal steps (one a frame) and releases there.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps) {
        down(from);
        for (int i = 1; i <= steps; ++i)
            moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        up(to);
    }

    std::unique_ptr<eng::HeadlessLoop> loop;
    eng::ui::Canvas* canvas = nullptr;
    eng::ui::EventSystem* events = nullptr;
};

}  // namespace uitest
