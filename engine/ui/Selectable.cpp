/*
 * Decides whether a control takes input and tints its graphic to show it. The pointer handlers
 * keep two flags, pressed and inside, and redraw the look at once; the late update redraws it each
 * frame, so a change to a switch or a group shows as well. The answer depends on the canvas groups
 * up the parent chain, which are cached and searched again only when the chain no longer matches.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

void Selectable::awake() { graphic(); }

Graphic* Selectable::graphic() const {
    // A graphic found here is stored in targetGraphic, so the search is not repeated while that
    // handle is set.
    if (targetGraphic.empty())
        if (auto* g = gameObject().getComponent<Graphic>()) targetGraphic = g->handle<Graphic>();
    return targetGraphic.get();
}

bool Selectable::groupsCurrent() const {
    size_t i = 0;
    for (const Transform* t = &transform(); t; t = t->parent(), ++i)
        if (i >= chain_.size() || chain_[i].first != t ||
            chain_[i].second != t->gameObject().components().size())
            return false;
    // The walk above finds a longer or different chain; this finds one that has become shorter.
    if (i != chain_.size()) return false;
    for (const Group& g : groups_) {
        auto kept = g.group.lock();
        if (!kept || kept->isDestroyed()) return false;
    }
    return true;
}

void Selectable::findGroups() const {
    chain_.clear();
    groups_.clear();
    size_t level = 0;
    for (const Transform* t = &transform(); t; t = t->parent(), ++level) {
        chain_.emplace_back(t, t->gameObject().components().size());
        for (const auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->isDestroyed())
                groups_.push_back({c, level});
    }
}

bool Selectable::isInteractable() const {
    if (!interactable || isDestroyed() || !isActiveAndEnabled()) return false;
    if (!groupsCurrent()) findGroups();
    // Up from this object; a group that ignores the groups above ends the search after the
    // object it is on.
    size_t stopAfter = static_cast<size_t>(-1);
    for (const Group& k : groups_) {
        // groups_ runs from this object upwards. If a group at level 1 ignores its parents, others
        // at level 1 still count and the search ends at level 2.
        if (k.level > stopAfter) break;
        // lock() gives a live group here, since groupsCurrent() or findGroups() has just seen to
        // it.
        auto* g = static_cast<const CanvasGroup*>(k.group.lock().get());
        if (!g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) stopAfter = k.level;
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
    // Reads the control's own switch because isInteractable() also needs the control to be active
    // and enabled.
    if (Graphic* g = graphic()) g->setTint(interactable ? normalColor : disabledColor);
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pointerDown_ = true;
    pointerInside_ = true;
    applyLook();
}

void Selectable::onPointerUp(PointerEventData&) {
    // Cleared even when the control takes no input, so one switched off during a press does not
    // stay pressed.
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
