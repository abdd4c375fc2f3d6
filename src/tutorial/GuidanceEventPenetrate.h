#pragma once
// The touch filter of the guide overlay: touches on the game screen's back and pause buttons
// pass through to them; everywhere else the overlay catches them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastFilter.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

class GuidanceEventPenetrate : public eng::Component, public eng::ui::IRaycastFilter {
public:
    // The controls whose screen rectangles let touches through.
    eng::Handle<eng::GameObject> backBtn;
    eng::Handle<eng::GameObject> pauseBtn;

    // False (the touch passes) inside either button's rectangle, true elsewhere.
    bool IsRaycastLocationValid(eng::Vec2 screen, const eng::Camera* camera) const;
    bool isRaycastLocationValid(eng::Vec2 screen) const override {
        return IsRaycastLocationValid(screen, nullptr);
    }
};
