#pragma once
// A screen with the shared show/hide convention and nothing else, for screen types whose
// own content is not built yet.
#include "screens/BasePanel.h"

class PlaceholderPanel : public BasePanel {
public:
    explicit PlaceholderPanel(UIPanelType t) : BasePanel(t) {}
    void awake() override { HideGroup(); }
    void OnEnter() override { ShowGroup(); }
    void OnExit() override { HideGroup(); }
    void OnPause() override {
        if (type == UIPanelType::Game || type == UIPanelType::GameOver) SetInteractable(false);
    }
    void OnResume() override {
        if (type == UIPanelType::Game || type == UIPanelType::GameOver) SetInteractable(true);
    }
};
