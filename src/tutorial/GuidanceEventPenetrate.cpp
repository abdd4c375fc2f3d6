/*
 * Lets a touch through the overlay when it falls in the rectangle of either button.
 */
#include "tutorial/GuidanceEventPenetrate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

// A missing button or one without a RectTransform contains no point, so the overlay catches
// touches there.
bool inside(const eng::Handle<eng::GameObject>& control, eng::Vec2 screen) {
    eng::GameObject* o = control.get();
    if (!o) return false;
    auto* r = o->getComponent<eng::ui::RectTransform>();
    return r && r->containsScreenPoint(screen);
}

}  // namespace

bool GuidanceEventPenetrate::IsRaycastLocationValid(eng::Vec2 screen,
                                                    const eng::Camera* /*camera*/) const {
    return !inside(backBtn, screen) && !inside(pauseBtn, screen);
}
