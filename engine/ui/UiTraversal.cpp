/*
 * Walks the active objects under a canvas, parents first, handing the visitor a node with the
 * matrices, alpha, flags and clip built up from its ancestors. Each child starts from a copy of
 * its parent's node, so what one branch changes in it doesn't reach its siblings. Layout is
 * applied on the way down, just before an object is placed, and a visitor returning false leaves
 * out everything below that object.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

namespace {

// Takes the extremes of all four mapped corners, since under rotation any of them can be the
// leftmost or lowest; the result is the upright box around the turned rectangle.
Rect boundsOf(const Affine2D& m, const Rect& r) {
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.height}),
                 m.apply({r.x + r.width, r.y + r.height}), m.apply({r.x + r.width, r.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that don't meet give a zero size, not a negative one: x spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The components of an object that shape its node, found in one pass over them.
struct NodeParts {
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Selectable* selectable = nullptr;
    GridLayoutGroup* grid = nullptr;
};

// Also sets the node's rectangle: the first live one, enabled or not.
NodeParts findParts(GameObject& o, UiNode& node) {
    NodeParts parts;
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (comp->isDestroyed()) continue;
        if (!node.rect)
            if (auto* r = dynamic_cast<RectTransform*>(comp)) {
                node.rect = r;
                continue;
            }
        if (!comp->enabled()) continue;
        // When several of one kind are enabled, the last in component order wins.
        if (auto* g = dynamic_cast<CanvasGroup*>(comp))
            parts.group = g;
        else if (auto* m = dynamic_cast<RectMask2D*>(comp))
            parts.mask = m;
        else if (auto* s = dynamic_cast<Selectable*>(comp))
            parts.selectable = s;
        else if (auto* l = dynamic_cast<GridLayoutGroup*>(comp))
            parts.grid = l;
    }
    return parts;
}

// Where the node lands on the screen; a pressed control draws scaled but is hit at its size.
void placeNode(const Transform& t, const UiNode& parent, bool isRoot, const Selectable* selectable,
               UiNode& node) {
    Affine2D local = Affine2D::trs(t.localPosition.xy(), t.localRotation, t.localScale.xy());
    node.hitToScreen = isRoot ? local : parent.hitToScreen * local;
    node.toScreen = isRoot ? local : parent.toScreen * local;
    if (selectable) {
        // Scaled about the object's own origin. Children shrink or grow with it, as their toScreen
        // is built on this one, while hitToScreen stays unscaled.
        float s = selectable->visualScale();
        if (s != 1) node.toScreen = node.toScreen * Affine2D::scaleAbout({0, 0}, s);
    }
}

void applyGroup(const CanvasGroup& group, UiNode& node) {
    // Replaces what the ancestors built up: under an inherited alpha of 0.5, a group of 0.5 gives
    // 0.5 here but 0.25 in the other branch.
    if (group.ignoreParentGroups) {
        node.alpha = group.alpha;
        node.interactable = group.interactable;
        node.blocksRaycasts = group.blocksRaycasts;
    } else {
        node.alpha *= group.alpha;
        node.interactable = node.interactable && group.interactable;
        node.blocksRaycasts = node.blocksRaycasts && group.blocksRaycasts;
    }
}

void walk(Transform& t, const UiNode& parent, bool isRoot, const UiTraversal::Visitor& visit);

// Children may be added or reordered by the visitor; walk a snapshot.
void walkChildren(Transform& t, const UiNode& node, const UiTraversal::Visitor& visit) {
    const auto& children = t.children();
    if (children.empty()) return;
    // Up to 16 children are copied to the stack, so small nodes need no heap allocation.
    Transform* small[16];
    std::vector<Transform*> large;
    Transform** list = small;
    size_t n = children.size();
    if (n > 16) {
        large.assign(children.begin(), children.end());
        list = large.data();
    } else {
        std::copy(children.begin(), children.end(), small);
    }
    for (size_t i = 0; i < n; ++i) walk(*list[i], node, false, visit);
}

void walk(Transform& t, const UiNode& parent, bool isRoot, const UiTraversal::Visitor& visit) {
    GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.isDestroyed()) return;
    UiNode node = parent;
    node.object = &o;
    node.rect = nullptr;
    const NodeParts parts = findParts(o, node);
    // Either call must come before placeNode, which reads the local position, rotation and scale.
    if (isRoot) {
        node.canvas->refresh();
    } else if (node.rect) {
        node.rect->applyLayout();
    }
    placeNode(t, parent, isRoot, parts.selectable, node);
    if (parts.group) applyGroup(*parts.group, node);
    // Set before the visit, so the mask clips its own object's graphics as well as its children. A
    // rotated mask clips to its upright bounds, and nested masks narrow the clip.
    if (parts.mask && node.rect) {
        Rect box = boundsOf(node.toScreen, node.rect->rect());
        node.clip = node.clipped ? intersect(node.clip, box) : box;
        node.clipped = true;
    }
    if (parts.grid) parts.grid->apply();
    if (!visit(node)) return;
    walkChildren(t, node, visit);
}

}  // namespace

void UiTraversal::visitCanvas(Canvas& canvas, const Visitor& visitor) {
    UiNode root;
    root.canvas = &canvas;
    root.pixelsPerUnit = canvas.scaleFactor();
    walk(canvas.transform(), root, true, visitor);
}

void UiTraversal::visit(const Visitor& visitor) {
    for (Canvas* c : Canvas::rootCanvases()) visitCanvas(*c, visitor);
}

}  // namespace eng::ui
