/*
 * Turns a stream of device events into touch and mouse state that holds still enough to be read
 * once per frame. Touch and button events go through feed(), which applies them at once or queues
 * them in pending_ when they would hide a press or release from the current frame. beginFrame()
 * ages the state and then replays the queue, so it has to run before the new frame's events
 * arrive.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Instances.h"

namespace eng {

namespace {
bool validButton(int b) { return b >= 0 && b < Input::kMouseButtons; }
bool isFinished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

Input& Input::instance() {
    static Input input;
    return input;
}

void Input::reset() { *this = Input(); }

// A run starts with no finger down and no key held, as a new process does.
[[maybe_unused]] const bool kResetWithEveryRun =
    Instances::onEveryReset([] { Input::instance().reset(); });

// The flags and phases are aged before the replay because they decide what must wait. For a finger
// that taps twice within frame 1, the frames show Began, Ended, Began, Ended: each replay applies
// one event and queues the rest again.
void Input::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) { return isFinished(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    wheel_ = {};
    std::deque<Event> replay;
    // Replaying from a separate queue lets feed() put events that must still wait into an empty
    // pending_, in their old order.
    replay.swap(pending_);
    for (const Event& e : replay) feed(e);
}

Touch Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<size_t>(index)];
}

bool Input::mouseButton(int b) const { return validButton(b) && held_[b]; }
bool Input::mouseButtonDown(int b) const { return validButton(b) && down_[b]; }
bool Input::mouseButtonUp(int b) const { return validButton(b) && up_[b]; }

void Input::touchDown(int id, Vec2 p) { feed({Kind::TouchDown, id, p}); }
void Input::touchMove(int id, Vec2 p) { feed({Kind::TouchMove, id, p}); }
void Input::touchUp(int id, Vec2 p) { feed({Kind::TouchUp, id, p}); }
// A cancel carries no position from the device, so the last applied one is used; a cancel applied
// at once then adds no movement.
void Input::touchCancel(int id) {
    Touch* t = find(id);
    feed({Kind::TouchCancel, id, t ? t->position : Vec2{}});
}
void Input::mouseDown(int b, Vec2 p) {
    if (validButton(b)) feed({Kind::MouseDown, b, p});
}
void Input::mouseMove(Vec2 p) { feed({Kind::MouseMove, 0, p}); }
void Input::mouseUp(int b, Vec2 p) {
    if (validButton(b)) feed({Kind::MouseUp, b, p});
}
// Skips the queue: the deltas of one frame add up until beginFrame() clears them.
void Input::mouseWheel(Vec2 delta) { wheel_ += delta; }

void Input::cancelAll() {
    std::vector<int> ids;
    for (const Touch& t : touches_)
        if (!isFinished(t.phase)) ids.push_back(t.fingerId);
    for (int id : ids) touchCancel(id);
    for (int b = 0; b < kMouseButtons; ++b)
        if (held_[b]) mouseUp(b, mousePosition_);
}

// A finger waits behind its own events alone, while all buttons and moves of the mouse share one
// order because they share one position.
bool Input::heldBack(const Event& e) const {
    bool mouse = e.kind == Kind::MouseDown || e.kind == Kind::MouseMove || e.kind == Kind::MouseUp;
    return std::any_of(pending_.begin(), pending_.end(), [&](const Event& p) {
        bool pMouse =
            p.kind == Kind::MouseDown || p.kind == Kind::MouseMove || p.kind == Kind::MouseUp;
        return mouse ? pMouse : (!pMouse && p.id == e.id);
    });
}

// An event that apply() refuses is applied again later, so apply() must change nothing before it
// returns false.
void Input::feed(const Event& e) {
    // Keep each finger's (and the mouse's) events in order once one of them waits.
    if (heldBack(e) || !apply(e)) pending_.push_back(e);
}

bool Input::apply(const Event& e) {
    switch (e.kind) {
        case Kind::MouseDown:
        case Kind::MouseMove:
        case Kind::MouseUp:
            return applyMouse(e);
        default:
            return applyTouch(e);
    }
}

Touch* Input::find(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool Input::applyTouch(const Event& e) {
    Touch* t = find(e.id);
    switch (e.kind) {
        case Kind::TouchDown:
            if (!t) {
                touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
                return true;
            }
            // The same finger again in the frame it lifted: a new touch next frame.
            if (isFinished(t->phase)) return false;
            break;  // still down: the press only moves it
        case Kind::TouchMove:
            // True here means the event is used up: it is dropped, not queued.
            if (!t || isFinished(t->phase)) return true;
            break;
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (!t || isFinished(t->phase)) return true;
            // Waiting a frame lets the game see Began before the touch ends.
            if (t->phase == TouchPhase::Began) return false;
            // Adds to the frame's earlier moves: from x 10 to 14, then a release at 20, gives 4 +
            // 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default:
            return true;
    }
    if (!e.position.exactEqual(t->position)) {
        // A touch that began this frame has no previous position to move from.
        if (t->phase != TouchPhase::Began) t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // Began stays Began, so a press that moves in its first frame still reads as a press.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    }
    return true;
}

bool Input::applyMouse(const Event& e) {
    switch (e.kind) {
        case Kind::MouseDown:
            if (held_[e.id]) break;
            // A press after a release in the same frame waits, as does a release after a press
            // below, so down_ and up_ are not both set for one button.
            if (up_[e.id]) return false;
            held_[e.id] = true;
            down_[e.id] = true;
            break;
        case Kind::MouseUp:
            // A release of a button that is not held is dropped whole, without moving the mouse
            // position.
            if (!held_[e.id]) return true;
            if (down_[e.id]) return false;
            held_[e.id] = false;
            up_[e.id] = true;
            break;
        default:
            break;
    }
    mousePosition_ = e.position;
    return true;
}

}  // namespace eng
