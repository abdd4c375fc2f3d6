#pragma once
// Walks the interface in drawing order: root canvases by sorting order, and inside each one
// every active object depth first, parents before children, siblings in order. Each object
// comes with what its ancestors decide for it: where its rectangle lies on the screen, the
// canvas groups' alpha and input switches, and the clipping of scroll viewports. The renderer
// and the pointer raycasts both walk through here, so what is hit is what is seen.
#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class Canvas;
class RectTransform;

struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // may be missing on plain objects under a canvas
    Canvas* canvas = nullptr;
    Affine2D toScreen;     // rectangle space to screen pixels (y upward), as drawn
    Affine2D hitToScreen;  // the same without press feedback (pointers hit the resting rect)
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, valid when clipped
    float pixelsPerUnit = 1;
};

class UiTraversal {
public:
    // Return false to skip the object's children.
    using Visitor = std::function<bool(const UiNode&)>;
    static void visit(const Visitor& visitor);
    static void visitCanvas(Canvas& canvas, const Visitor& visitor);

    // Whether a screen point is inside the clip of a node.
    static bool insideClip(const UiNode& node, Vec2 screen) {
        return !node.clipped || node.clip.contains(screen);
    }
};

}  // namespace eng::ui
