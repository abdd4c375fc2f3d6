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
};

}  // namespace eng::ui
