/*
 * Fits root canvases to the screen and hands them out in drawing order. Waking a canvas gives it a
 * creation number and a place in a shared registry; one with no canvas above it also becomes the
 * driver of its RectTransform, which is what lets refresh() write the position, scale and pivot.
 * The scale comes from the object's CanvasScaler through a cache kept by scaleFactor(), and both
 * size() and refresh() rest on it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {

struct Registry {
    std::vector<Handle<Canvas>> canvases;
    unsigned long long next = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

Vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

void Canvas::awake() {
    order_ = ++registry().next;
    registry().canvases.push_back(handle<Canvas>());
    RectTransform& r = RectTransform::of(gameObject());
    // A canvas that wakes under another does not become the driver, so refresh() returns early and
    // leaves its rectangle alone.
    if (isRootCanvas()) r.driver_ = this;
    refresh();
}

void Canvas::onDestroy() {
    if (auto* r = gameObject().getComponent<RectTransform>(); r && r->driver_ == this)
        r->driver_ = nullptr;
    std::erase_if(registry().canvases,
                  [this](const Handle<Canvas>& h) { return h.empty() || h.get() == this; });
}

float Canvas::scaleFactor() const {
    // The weak pointer spares the component search while the scaler lives, and the scale is
    // computed again only when the screen size or one of the settings behind it differs.
    Scale& k = scale_;
    CanvasScaler* scaler = nullptr;
    if (auto kept = k.scaler.lock(); kept && !kept->isDestroyed())
        scaler = static_cast<CanvasScaler*>(kept.get());
    else if ((scaler = gameObject().getComponent<CanvasScaler>()))
        k.scaler = scaler->weak_from_this();
    if (!scaler) {
        // Forgetting the result forces a new computation once a scaler turns up.
        k.found = false;
        return 1.0f;
    }
    const Vec2 screen = screenSize();
    const int mode = static_cast<int>(scaler->uiScaleMode);
    if (!k.found || !k.screen.exactEqual(screen) ||
        !k.reference.exactEqual(scaler->referenceResolution) ||
        k.match != scaler->matchWidthOrHeight || k.constant != scaler->scaleFactor ||
        k.mode != mode) {
        k.found = true;
        k.screen = screen;
        k.reference = scaler->referenceResolution;
        k.match = scaler->matchWidthOrHeight;
        k.constant = scaler->scaleFactor;
        k.mode = mode;
        k.value = scaler->scaleFor(screen);
    }
    return k.value;
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::refresh() {
    auto* r = gameObject().getComponent<RectTransform>();
    if (!r || r->driver_ != this) return;
    float s = scaleFactor();
    Vec2 screen = screenSize();
    Transform& t = transform();
    // With the pivot in the middle, half the screen size centres the rectangle: a 1500 by 2668
    // screen puts it at (750, 1334). The depth is kept.
    t.localPosition = {screen.x / 2, screen.y / 2, t.localPosition.z};
    t.localRotation = 0;
    t.localScale = {s, s, 1};
    r->pivot_ = {0.5f, 0.5f};
}

std::vector<Canvas*> Canvas::rootCanvases() {
    auto& list = registry().canvases;
    std::erase_if(list, [](const Handle<Canvas>& h) { return h.empty(); });
    std::vector<Canvas*> out;
    for (auto& h : list) {
        Canvas* c = h.get();
        if (c && !c->isDestroyed() && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return out;
}

}  // namespace eng::ui
