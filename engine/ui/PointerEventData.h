#pragma once
// One pointer (a finger, or the mouse as pointer -1) as the event system hands it to
// handlers. Positions are screen pixels with y upward.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng::ui {

struct PointerEventData {
    static constexpr int kMousePointer = -1;

    int pointerId = kMousePointer;
    Vec2 position;
    Vec2 delta;  // since the previous event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;                 // mouse wheel, for scroll events
    bool dragging = false;            // moved beyond the drag threshold with a drag receiver
    bool eligibleForClick = false;    // a release now would still click
    bool useDragThreshold = true;     // a drag receiver may ask to follow from the first move
    Handle<GameObject> pointerEnter;  // topmost raycast target under the pointer
    Handle<GameObject> pointerPress;  // the object that took the press
    Handle<GameObject> pointerDrag;   // the object that takes the drag
};

}  // namespace eng::ui
