#pragma once
// The rectangle of an interface object, laid out against its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of its own size), an anchored position (pivot
// from the anchors' reference point) and a size delta (size beyond the anchors' span), in
// canvas units with y upward.
//
// The object's Transform stays the one source of its position: localPosition is the pivot in
// the parent's space, so tweens and moves of localPosition work as for any object. When the
// anchors' reference point moves (the parent was resized, anchors or pivot changed, the object
// was moved under another parent), localPosition moves with it, which keeps the anchored
// position. Readers settle that first, so values read are always current.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace eng::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    // Lower-left corner relative to the lower-left anchor, upper-right to the upper-right one.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Keeps the anchors and sets the size along one axis.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    // Common set-ups in one call.
    void stretchToParent();                                     // anchors 0..1, no offsets
    void place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size);  // anchors and pivot at anchor

    // Size and the rectangle in the object's own space (around the pivot), canvas units.
    Vec2 size() const;
    Rect rect() const;

    // Local rectangle space to screen pixels (y upward), through every parent.
    Affine2D localToScreenMatrix() const;
    Vec2 localToScreen(Vec2 local) const { return localToScreenMatrix().apply(local); }
    // Nothing when the object is scaled to nothing.
    std::optional<Vec2> screenToLocal(Vec2 screen) const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> screenCorners() const;
    Vec2 screenCenter() const;
    bool containsScreenPoint(Vec2 screen) const;

    // Moves localPosition with the anchors' reference point (see above). Readers call it.
    void applyLayout() const;

    // The rectangle of an object, added when it has none.
    static RectTransform& of(GameObject& object);

    void awake() override;

private:
    friend class Canvas;
    Vec2 referencePoint() const;
    Vec2 parentSize() const;
    // The parent's rectangle, kept while the parent stays the same: layout asks for it at every
    // read, and a look-up goes through every component of the parent.
    RectTransform* parentRect() const;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 appliedReference_{0, 0};
    const Canvas* driver_ = nullptr;  // a root canvas sizes and places its own rectangle
    mutable const Transform* parentSeen_ = nullptr;
    mutable std::weak_ptr<Component> parentRect_;
};

// A new object with a rectangle, under parent (or at the root).
GameObject& createUiObject(const std::string& name, Transform* parent = nullptr);

}  // namespace eng::ui
