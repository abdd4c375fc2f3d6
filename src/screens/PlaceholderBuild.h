#pragma once
// A screen that only shows and hides, for screen types whose content is not built yet.
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/PlaceholderPanel.h"

inline void BuildPlaceholderPanel(eng::GameObject& root, UIPanelType type) {
    root.addComponent<eng::CanvasGroup>();
    root.addComponent<PlaceholderPanel>(type);
}
