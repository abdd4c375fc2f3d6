/*
 * Finds or adds a panel's canvas group and switches its visibility and input through it.
 */
#include "screens/BasePanel.h"

#include "engine/core/GameObject.h"

eng::CanvasGroup& BasePanel::canvasGroup() {
    // The kept handle saves the lookup; once it no longer resolves, the group is looked up or
    // added again.
    if (eng::CanvasGroup* kept = group_.get()) return *kept;
    eng::CanvasGroup* group = gameObject().getComponent<eng::CanvasGroup>();
    if (!group) group = &gameObject().addComponent<eng::CanvasGroup>();
    group_ = group->handle<eng::CanvasGroup>();
    return *group;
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
