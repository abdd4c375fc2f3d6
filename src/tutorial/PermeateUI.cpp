#include "tutorial/PermeateUI.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRaycaster.h"

namespace {

template <class H>
bool handles(eng::GameObject& o) {
    for (auto& c : o.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// Every object under the point, other than `self`, that takes H (the nearest handler from each
// hit upward, as the event system finds it), each once. Other pass-through elements are left
// out so two of them never hand an event back and forth.
template <class H>
std::vector<eng::Handle<eng::GameObject>> receivers(eng::GameObject& self, eng::Vec2 screen) {
    std::vector<eng::Handle<eng::GameObject>> out;
    std::vector<eng::GameObject*> seen;
    for (const auto& hit : eng::ui::UiRaycaster::raycastAll(screen)) {
        if (!hit.object || hit.object == &self) continue;
        for (eng::Transform* t = &hit.object->transform(); t; t = t->parent()) {
            eng::GameObject& o = t->gameObject();
            if (&o == &self || o.getComponent<PermeateUI>()) break;
            if (!handles<H>(o)) continue;
            if (std::find(seen.begin(), seen.end(), &o) == seen.end()) {
                seen.push_back(&o);
                out.push_back(o.handle());
            }
            break;
        }
    }
    return out;
}

template <class H, class F>
void deliver(eng::GameObject& self, eng::Vec2 screen, F&& call) {
    for (auto& h : receivers<H>(self, screen)) {
        eng::GameObject* o = h.get();
        if (!o || o->isDestroyed()) continue;
        auto components = o->components();
        for (auto& c : components) {
            if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<H*>(c.get())) call(*handler);
        }
    }
}

}  // namespace

void PermeateUI::onPointerDown(eng::ui::PointerEventData& event) {
    deliver<eng::ui::IPointerDownHandler>(gameObject(), event.position,
                                          [&](auto& h) { h.onPointerDown(event); });
}

void PermeateUI::onPointerUp(eng::ui::PointerEventData& event) {
    deliver<eng::ui::IPointerUpHandler>(gameObject(), event.position,
                                        [&](auto& h) { h.onPointerUp(event); });
}

void PermeateUI::onPointerClick(eng::ui::PointerEventData& event) {
    // One click per element below: the toolkit's buttons act on the click alone, so no
    // separate submit is sent (it would press them twice).
    deliver<eng::ui::IPointerClickHandler>(gameObject(), event.position,
                                           [&](auto& h) { h.onPointerClick(event); });
}
