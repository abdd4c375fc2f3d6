#pragma once
// A component that decides, per screen point, whether the graphics of its object catch the
// pointer there. A point it refuses passes through to whatever lies below (children are still
// asked on their own).
#include "engine/core/Math.h"

namespace eng::ui {

class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool isRaycastLocationValid(Vec2 screen) const = 0;
};

}  // namespace eng::ui
