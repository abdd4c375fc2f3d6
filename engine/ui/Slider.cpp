/*
 * Keeps a number within two limits and shows it through a fill and a handle. A pointer position
 * becomes a fraction of the track, then a value, which is clamped, stored and drawn; listeners
 * hear of it only if the stored value changed. Drawing goes the other way, from value to fraction
 * to anchors or fill amount.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace eng::ui {

float Slider::clampValue(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping and rounding: with whole numbers, a drag from 3.1 to 3.3 stays at 3
    // and tells nobody.
    if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for swapped limits: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    // The limits and direction are plain fields that can change without a call, so the visuals are
    // set again each frame.
    updateVisuals();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    int axis = vertical() ? 1 : 0;
    auto setAxis = [axis](Vec2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect.get()) {
        auto* image = fill->gameObject().getComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = t;
        } else {
            Vec2 min = fill->anchorMin(), max = fill->anchorMax();
            if (reversed()) {
                // Reversed, the fill grows from the far end: t = 0.3 spans 0.7 to 1. Anchors on
                // the other axis are kept.
                min = setAxis(min, 1 - t);
                max = setAxis(max, 1);
            } else {
                min = setAxis(min, 0);
                max = setAxis(max, t);
            }
            fill->setAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed() ? 1 - t : t;
        handle->setAnchors(setAxis(handle->anchorMin(), at), setAxis(handle->anchorMax(), at));
    }
}

// The parent of the fill or handle is measured because those two move with the value, while the
// track must stay put under the pointer.
RectTransform* Slider::trackRect() const {
    for (const Handle<RectTransform>* h : {&fillRect, &handleRect}) {
        if (RectTransform* r = h->get())
            if (Transform* p = r->transform().parent())
                if (auto* pr = p->gameObject().getComponent<RectTransform>()) return pr;
    }
    return gameObject().getComponent<RectTransform>();
}

void Slider::setFromPointer(Vec2 screen) {
    RectTransform* track = trackRect();
    if (!track) return;
    auto local = track->screenToLocal(screen);
    if (!local) return;
    Rect r = track->rect();
    float t = vertical() ? (r.height > 0 ? (local->y - r.y) / r.height : 0)
                         : (r.width > 0 ? (local->x - r.x) / r.width : 0);
    t = clamp01(t);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(PointerEventData& event) {
    Selectable::onPointerDown(event);
    // Asked again because the base handler returns nothing to say whether it took the press.
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onInitializePotentialDrag(PointerEventData& event) { event.useDragThreshold = false; }

void Slider::onDrag(PointerEventData& event) {
    if (isInteractable()) setFromPointer(event.position);
}

}  // namespace eng::ui
