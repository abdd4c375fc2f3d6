#pragma once
// Which interface graphics lie under a screen point: raycast targets that are drawn there,
// inside their scroll viewports, under canvas groups that block raycasts.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class Graphic;
class RectTransform;

struct UiRaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
};

class UiRaycaster {
public:
    // Every hit, the topmost first.
    static std::vector<UiRaycastHit> raycastAll(Vec2 screen);
    // The topmost hit's object, or nullptr.
    static GameObject* raycast(Vec2 screen);
    // True when a press at the rectangle's centre reaches it or one of its children (nothing
    // covers it there).
    static bool reachable(const RectTransform& rect);
};

}  // namespace eng::ui
