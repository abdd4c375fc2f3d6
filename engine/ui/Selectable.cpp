#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

void Selectable::awake() { graphic(); }

Graphic* Selectable::graphic() const {
    if (targetGraphic.empty())
        if (auto* g = gameObject().getComponent<Graphic>()) targetGraphic = g->handle<Graphic>();
    return targetGraphic.get();
}

bool Selectable::isInteractable() const {
    if (!interactable || isDestroyed() || !isActiveAndEnabled()) return false;
    for (Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject().getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

bool Selectable::isPressed() const { return pointerDown_ && pointerInside_ && isInteractable(); }

void Selectable::applyLook() {
    Graphic* g = graphic();
    if (!g) return;
    if (!isInteractable())
        g->setTint(disabledColor);
    else if (isPressed())
        g->setTint(pressedColor);
    else
        g->setTint(normalColor);
}

void Selectable::onDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* g = graphic()) g->setTint(interactable ? normalColor : disabledColor);
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pointerDown_ = true;
    pointerInside_ = true;
    applyLook();
}

void Selectable::onPointerUp(PointerEventData&) {
    pointerDown_ = false;
    applyLook();
}

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    applyLook();
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    applyLook();
}

}  // namespace eng::ui
