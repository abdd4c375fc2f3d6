#include "screens/BasePanel.h"

#include "engine/core/GameObject.h"

eng::CanvasGroup& BasePanel::canvasGroup() {
    if (!group_) {
        group_ = gameObject().getComponent<eng::CanvasGroup>();
        if (!group_) group_ = &gameObject().addComponent<eng::CanvasGroup>();
    }
    return *group_;
}

void BasePanel::ShowGroup() {
    canvasGroup().alpha = 1;
    canvasGroup().blocksRaycasts = true;
}

void BasePanel::HideGroup() {
    canvasGroup().alpha = 0;
    canvasGroup().blocksRaycasts = false;
}

void BasePanel::SetInteractable(bool interactable) { canvasGroup().interactable = interactable; }
