#pragma once
// Turns the frame's touches (and the mouse, as pointer -1, when no finger is down) into
// interface events. A press goes to the topmost raycast target under the pointer and from
// there up to the nearest handler of each kind; a release over the object that took the press
// clicks it unless a drag began in between; a move beyond dragThreshold begins a drag on the
// nearest drag handler (a scroll view), which then takes the pointer and cancels the press.
// The mouse wheel scrolls the nearest scroll handler under the mouse. Pointer enter and exit
// are sent while a pointer is down. One event system runs at a time: the one enabled last.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"

namespace eng {
class Input;
}

namespace eng::ui {

class EventSystem : public Component {
public:
    // Screen pixels a pointer moves before a drag begins.
    float dragThreshold = 10;

    static EventSystem* current();

    // Whether a pointer is over an interface raycast target now, or is down after a press
    // that the interface took. Game input uses it to leave such touches alone.
    bool isPointerOverUI() const;
    bool isPointerOverUI(int pointerId) const;
    // The state of a pointer that is down; nullptr otherwise.
    const PointerEventData* pointer(int pointerId) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    // One pass over the current input (update runs it once a frame).
    void process();

private:
    struct Pointer {
        PointerEventData data;
        Vec2 lastPosition;
        Handle<GameObject> clickTarget;
        std::vector<Handle<GameObject>> hovered;
        bool pressOnUi = false;
        bool seen = false;
    };

    // process's phases: the fingers, else the mouse, then the pointers no longer seen. A
    // pointer that is let go or cancelled goes into `released`.
    void processTouches(Input& in, std::vector<int>& released);
    void processMouse(Input& in, std::vector<int>& released);
    void cancelUnseen(std::vector<int>& released);
    // The pointer's state, made on its first event and marked as seen this pass.
    Pointer& seenPointer(int id);
    void press(Pointer& p, Vec2 position);
    void move(Pointer& p, Vec2 position);
    void release(Pointer& p, Vec2 position, bool cancelled);
    void hover(Pointer& p, GameObject* hit);
    void scroll(Vec2 position, Vec2 delta);
    void cancelAll();
    bool overUi(Vec2 position) const;

    std::map<int, Pointer> pointers_;
    bool processing_ = false;
    bool cancelRequested_ = false;
    struct CachedHit {
        long frame;
        Vec2 position;
        bool hit;
    };
    mutable std::vector<CachedHit> hitCache_;
    // Pointers the interface took that were let go this frame: still the interface's until
    // the frame ends, whichever order game code runs in.
    std::vector<std::pair<int, long>> releasedOnUi_;
};

}  // namespace eng::ui
