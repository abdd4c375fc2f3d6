/*
 * Hit testing walks the same nodes as drawing, collects graphics in visiting order, then reverses
 * them so the last visited comes first. A single raycast takes the front hit of that full list.
 * The reachability test then asks whether that hit lies at or under the rectangle's own transform.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace eng::ui {

std::vector<UiRaycastHit> UiRaycaster::raycastAll(Vec2 screen) {
    std::vector<UiRaycastHit> hits;
    UiTraversal::visit([&](const UiNode& node) {
        // Clips only shrink downward: nothing below can be hit outside this one.
        if (!UiTraversal::insideClip(node, screen)) return false;
        // Children are still visited: a group below that ignores its parents can turn blocking
        // back on.
        if (!node.blocksRaycasts) return true;
        for (auto& c : node.object->components()) {
            auto* f = dynamic_cast<IRaycastFilter*>(c.get());
            if (f && !c->isDestroyed() && c->enabled() && !f->isRaycastLocationValid(screen))
                return true;
        }
        std::optional<Affine2D> inverse;
        for (auto& c : node.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || g->isDestroyed() || !g->enabled() || !g->raycastTarget) continue;
            // Inverted once per object, and only when a live target needs it; a matrix without an
            // inverse ends this object's search, not its children's.
            if (!inverse) inverse = node.hitToScreen.inverse();
            if (!inverse) break;
            if (g->hitLocal(inverse->apply(screen))) hits.push_back({node.object, g});
        }
        return true;
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UiRaycaster::raycast(Vec2 screen) {
    auto hits = raycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object;
}

bool UiRaycaster::reachable(const RectTransform& rect) {
    GameObject* hit = raycast(rect.screenCenter());
    return hit && hit->transform().isChildOf(rect.transform());
}

}  // namespace eng::ui
