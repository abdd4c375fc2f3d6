#pragma once
// Alpha and input switches for a whole subtree of the interface.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When set, groups above this one in the hierarchy do not affect it.
    bool ignoreParentGroups = false;
};

namespace ui {
using eng::CanvasGroup;
}  // namespace ui

}  // namespace eng
