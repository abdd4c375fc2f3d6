/*
 * Works out interface rectangles from the parent's size and keeps each Transform's localPosition
 * in step with the anchors' reference point. appliedReference_ is the part of localPosition that
 * came from that point, so the anchored position is the difference of the two. applyLayout adds
 * whatever the point has moved since, and the position readers and setters go through it. Sizes
 * are computed on demand up the parents, ending at a rectangle driven by a canvas or one without a
 * parent rectangle. Conversions to and from the screen share localToScreenMatrix.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

RectTransform* rectOf(Transform* t) {
    return t ? t->gameObject().getComponent<RectTransform>() : nullptr;
}

}  // namespace

void RectTransform::awake() { applyLayout(); }

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

GameObject& createUiObject(const std::string& name, Transform* parent) {
    GameObject& o = Engine::get().createObject(name, parent);
    o.addComponent<RectTransform>();
    return o;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (parent && parent == parentSeen_)
        if (auto kept = parentRect_.lock(); kept && !kept->isDestroyed())
            return static_cast<RectTransform*>(kept.get());
    RectTransform* r = rectOf(const_cast<Transform*>(parent));
    // A parent without a rectangle is not remembered, so one added to it later is found.
    parentSeen_ = r ? parent : nullptr;
    parentRect_ = r ? r->weak_from_this() : std::weak_ptr<Component>();
    return r;
}

Vec2 RectTransform::parentSize() const {
    RectTransform* p = parentRect();
    return p ? p->size() : Vec2{};
}

Vec2 RectTransform::size() const {
    if (driver_) return driver_->size();
    // With a parent 400 wide, anchors 0.25 to 0.75 and a delta of -20, the width is 200 - 20 =
    // 180. Without a parent rectangle the delta is the whole size.
    return mul(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::referencePoint() const {
    if (driver_) return {};
    RectTransform* p = parentRect();
    if (!p) return {};
    Vec2 ps = p->size();
    Vec2 parentMin = mul(-p->pivot_, ps);
    // The pivot picks a point within the anchors' span. For a parent 400 wide with pivot 0.5,
    // anchors 0 to 0.5 and own pivot 0.5 give -200 + 400 * 0.25 = -100.
    return parentMin + mul(ps, anchorMin_ + mul(anchorMax_ - anchorMin_, pivot_));
}

void RectTransform::applyLayout() const {
    if (driver_) return;
    Vec2 ref = referencePoint();
    if (ref.exactEqual(appliedReference_)) return;
    // Only the difference is added, so moves that other code made through localPosition survive.
    Vec3& lp = transform().localPosition;
    lp.x += ref.x - appliedReference_.x;
    lp.y += ref.y - appliedReference_.y;
    appliedReference_ = ref;
}

Vec2 RectTransform::anchoredPosition() const {
    applyLayout();
    return transform().localPosition.xy() - appliedReference_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    applyLayout();
    Vec3& lp = transform().localPosition;
    lp.x = appliedReference_.x + v.x;
    lp.y = appliedReference_.y + v.y;
}

void RectTransform::setAnchorMin(Vec2 v) { setAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    applyLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    // Carries localPosition along with the new reference point, which leaves the anchored position
    // as it was.
    applyLayout();
}

void RectTransform::setPivot(Vec2 v) {
    applyLayout();
    pivot_ = v;
    // When the anchors span a range, the pivot moves the reference point within it, so this has to
    // be settled as well.
    applyLayout();
}

// The object's own reference point does not depend on its size; children pick up the change at
// their next applyLayout.
void RectTransform::setSizeDelta(Vec2 v) { sizeDelta_ = v; }

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::setOffsetMin(Vec2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With width 100, pivot
    // 0.5 and position 0, going from -50 to -30 gives width 80 and position 10, so the right edge
    // stays at 50.
    Vec2 offset = v - offsetMin();
    Vec2 pos = anchoredPosition();
    sizeDelta_ -= offset;
    setAnchoredPosition(pos + mul(offset, Vec2{1, 1} - pivot_));
}

void RectTransform::setOffsetMax(Vec2 v) {
    // The mirror case: the lower-left corner stays, so the position moves by the pivot's share of
    // the growth.
    Vec2 offset = v - offsetMax();
    Vec2 pos = anchoredPosition();
    sizeDelta_ += offset;
    setAnchoredPosition(pos + mul(offset, pivot_));
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float value) {
    int i = static_cast<int>(axis);
    Vec2 ps = parentSize();
    // Solves size() for the delta: a width of 300 under a parent of 400 with anchors 0 to 1 needs
    // -100.
    if (i == 0)
        sizeDelta_.x = value - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = value - ps.y * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::stretchToParent() {
    setAnchors({0, 0}, {1, 1});
    sizeDelta_ = {0, 0};
    setAnchoredPosition({0, 0});
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    setAnchors(anchor, anchor);
    // With the pivot at the anchor, position zero puts the matching corners together: {0, 1} sets
    // the top-left corner on the parent's.
    setPivot(anchor);
    sizeDelta_ = size;
    setAnchoredPosition(position);
}

Affine2D RectTransform::localToScreenMatrix() const {
    std::vector<Transform*> chain;
    for (Transform* t = &transform(); t; t = t->parent()) chain.push_back(t);
    Affine2D m;
    // Goes from the root down, because a parent's size must be settled before its children's
    // reference points are read, and a parent's matrix stands to the left of its child's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject& o = (*it)->gameObject();
        if (auto* canvas = o.getComponent<Canvas>(); canvas && canvas->isRootCanvas())
            canvas->refresh();
        if (auto* r = o.getComponent<RectTransform>()) r->applyLayout();
        m = m *
            Affine2D::trs((*it)->localPosition.xy(), (*it)->localRotation, (*it)->localScale.xy());
    }
    return m;
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 screen) const {
    auto inv = localToScreenMatrix().inverse();
    if (!inv) return std::nullopt;
    return inv->apply(screen);
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    Affine2D m = localToScreenMatrix();
    Rect r = rect();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.height}),
            m.apply({r.x + r.width, r.y + r.height}), m.apply({r.x + r.width, r.y})};
}

Vec2 RectTransform::screenCenter() const { return localToScreen(rect().center()); }

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    // The test is made in local space, so it also holds for rotated rectangles; with no inverse,
    // no point is inside.
    auto local = screenToLocal(screen);
    return local && rect().contains(*local);
}

}  // namespace eng::ui
