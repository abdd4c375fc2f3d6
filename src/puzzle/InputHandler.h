#pragma once
// A component that takes the single-finger touches of its object's input dispatcher. The
// positions are screen pixels (origin bottom-left, y up).
#include "engine/core/Math.h"

class InputHandler {
public:
    virtual ~InputHandler() = default;
    virtual void HandleTouchDown(eng::Vec2 touch) = 0;
    virtual void HandleTouchMove(eng::Vec2 touch) = 0;
    virtual void HandleTouchUp(eng::Vec2 touch) = 0;
};
