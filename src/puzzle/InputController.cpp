/*
 * Turns polled touch or mouse state into calls on the handler components beside it. start()
 * gathers them, then each update() chooses at most one phase and passes it through Each() to those
 * still alive. A handler added after start() gets nothing until start() runs again.
 */
#include "puzzle/InputController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "puzzle/InputHandler.h"

void InputController::start() {
    handlers.clear();
    for (auto& c : gameObject().components())
        if (auto* h = dynamic_cast<InputHandler*>(c.get()); h && !c->isDestroyed())
            handlers.push_back({c->handle<eng::Component>(), h});
}

template <class Fn>
void InputController::Each(Fn fn) {
    // A handler may destroy another; the handles tell.
    auto snapshot = handlers;
    // Walking the copy keeps this loop valid even if a handler calls start(), which clears and
    // refills the list.
    for (auto& e : snapshot)
        if (e.component) fn(*e.handler);
}

void InputController::update() {
    if (handlers.empty()) return;
    const eng::Input& in = eng::Input::instance();
    if (in.touchCount() == 0) {
        const eng::Vec2 p = in.mousePosition();
        if (in.mouseButtonDown(0)) {
            mouseDown = true;
            Each([&](InputHandler& h) { h.HandleTouchDown(p); });
        } else if (in.mouseButtonUp(0)) {
            mouseDown = false;
            Each([&](InputHandler& h) { h.HandleTouchUp(p); });
        } else if (mouseDown) {
            // Sent on every held frame, even when the pointer has not moved, so a handler can
            // react to a resting finger.
            Each([&](InputHandler& h) { h.HandleTouchMove(p); });
        }
        return;
    }
    const eng::Touch t = in.getTouch(0);
    switch (t.phase) {
        case eng::TouchPhase::Began:
            Each([&](InputHandler& h) { h.HandleTouchDown(t.position); });
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Canceled:
            Each([&](InputHandler& h) { h.HandleTouchUp(t.position); });
            break;
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary:
            Each([&](InputHandler& h) { h.HandleTouchMove(t.position); });
            break;
    }
}
