#pragma once
// The touch and mouse state the game reads each frame, in the manner of a phone engine.
// Positions are screen pixels with the origin at the bottom-left corner and y upward.
//
// The platform (or a test, or the headless simulator) feeds device events through the
// injection calls; the frame loop calls beginFrame() once before feeding each frame's events.
// Every touch shows Began for at least one frame and Ended or Canceled for exactly one, and a
// mouse button never goes down and up in the same frame: an event that would hide such a
// transition is held back to the next frame, with every later event of the same finger (or
// of the mouse), so a quick tap within one frame still reads as a press and a release.
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    static Input& instance();

    // Forgets every touch, button and held-back event (between tests).
    void reset();
    // Frame boundary: drops ended and cancelled touches, turns the others Stationary with no
    // delta, clears the mouse's per-frame flags and wheel, then applies held-back events.
    void beginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Out of range: a touch with fingerId -1 and phase Canceled.
    Touch getTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    Vec2 mousePosition() const { return mousePosition_; }
    bool mouseButton(int button) const;      // held
    bool mouseButtonDown(int button) const;  // went down this frame
    bool mouseButtonUp(int button) const;    // went up this frame
    Vec2 mouseScrollDelta() const { return wheel_; }

    // Injection. A move or release of an unknown finger is ignored; a second press of a finger
    // that is still down moves it.
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId, Vec2 position);
    void touchCancel(int fingerId);
    void mouseDown(int button, Vec2 position);
    void mouseMove(Vec2 position);
    void mouseUp(int button, Vec2 position);
    void mouseWheel(Vec2 delta);
    // Cancels every touch and releases every held button (the window lost the focus).
    void cancelAll();

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseMove, MouseUp };
    struct Event {
        Kind kind;
        int id;  // finger or button
        Vec2 position;
    };

    bool apply(const Event& e);  // false: must wait for the next frame
    bool applyTouch(const Event& e);
    bool applyMouse(const Event& e);
    void feed(const Event& e);
    bool heldBack(const Event& e) const;
    Touch* find(int fingerId);

    std::vector<Touch> touches_;
    Vec2 mousePosition_;
    bool held_[kMouseButtons] = {};
    bool down_[kMouseButtons] = {};
    bool up_[kMouseButtons] = {};
    Vec2 wheel_;
    std::deque<Event> pending_;
};

}  // namespace eng
