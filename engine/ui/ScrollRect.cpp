/*
 * Moves a content rectangle inside a viewport by dragging, by the wheel and by its own motion each
 * frame. Both rectangles are measured in the viewport's space, and the offset that would bring the
 * content back to an edge is worked out from those stored bounds, so they must be refreshed before
 * an offset is asked for and after the content moves. The pointer handlers set the position
 * directly; the late update then springs or coasts the content when no drag is on, takes a speed
 * from the movement while one is, and reports changes to listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace eng::ui {

namespace {

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The pull of content dragged beyond an edge: follows the pointer less the further it goes.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Nears viewSize as the stretch grows, with the sign of the stretch. For a view of 100 and a
    // stretch of 100 it is (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, as game engines smooth a value.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step has reached or passed the target: the value then rests on it with no
    // speed instead of swinging back. dt must be above 0, which lateUpdate() checks before
    // calling.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / dt;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

// Run every frame as well as at the start, so a viewport assigned later gets its mask too.
void ScrollRect::ensureMask() {
    if (RectTransform* v = viewRect())
        if (!v->gameObject().getComponent<RectMask2D>()) v->gameObject().addComponent<RectMask2D>();
}

void ScrollRect::start() { ensureMask(); }

void ScrollRect::updateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    // Applied before the content's rectangle is read below, so the bounds are taken after the grid
    // has done its work.
    if (auto* grid = c->gameObject().getComponent<GridLayoutGroup>(); grid && grid->enabled())
        grid->apply();
    Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    // The content's corners in the viewport's space.
    auto inverse = view->localToScreenMatrix().inverse();
    Affine2D toView = inverse ? *inverse * c->localToScreenMatrix() : Affine2D{};
    Rect cr = c->rect();
    Vec2 corners[4] = {toView.apply({cr.x, cr.y}), toView.apply({cr.x, cr.y + cr.height}),
                       toView.apply({cr.x + cr.width, cr.y + cr.height}),
                       toView.apply({cr.x + cr.width, cr.y})};
    // The smallest upright box around all four corners, so content that is turned or scaled
    // against the view is still covered.
    Bounds b{corners[0], corners[0]};
    for (auto& p : corners) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    Vec2 size = b.size(), centre = (b.min + b.max) / 2;
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // The pivot decides on which side the missing size is added. In a view from 0 to 100,
        // content from 40 to 100 with pivot 1 has an excess of 40: its centre goes from 70 to 50
        // and its box becomes 0 to 100, with the top edge kept.
        float excess = at(viewBounds_.size(), axis) - at(size, axis);
        if (excess > 0) {
            at(centre, axis) -= excess * (at(pivot, axis) - 0.5f);
            at(size, axis) = at(viewBounds_.size(), axis);
        }
    }
    contentBounds_ = {centre - size / 2, centre + size / 2};
}

// How far the content would have to move back to cover the view again, once moved by delta from
// the stored bounds. Taking a delta lets callers test a position before they set it. It is zero
// where no edge shows a gap, and on an axis that does not scroll.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal) {
        // With the view starting at 0 and the content at 10, minOffset is -10 and the content must
        // go 10 left. The small tolerance keeps rounding errors from counting as a gap.
        float maxOffset = viewBounds_.max.x - max.x, minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = viewBounds_.max.y - max.y, minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its present position. The bounds are measured again after a
// move, so that the next offset starts from where the content now is.
void ScrollRect::setContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!position.exactEqual(current)) {
        c->setAnchoredPosition(position);
        updateBounds();
    }
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    ensureMask();
    updateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = calculateOffset({});
    // The spring and the drag speed both divide by dt, so a frame without elapsed time moves
    // nothing.
    if (dt > 0) {
        if (!dragging_ && (!offset.exactEqual({}) || !velocity_.exactEqual({}))) {
            Vec2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
                    float speed = at(velocity_, axis);
                    // A wheel turn since the last update makes the spring three times slower, so
                    // it works less hard against the wheel.
                    float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                    float from = at(position, axis);
                    at(position, axis) =
                        smoothDamp(from, from + at(offset, axis), speed, smoothTime, dt);
                    // A spring or coast slower than one unit a second is stopped, so that the
                    // motion comes to an end.
                    if (std::fabs(speed) < 1) speed = 0;
                    at(velocity_, axis) = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowing independent of the frame rate: at
                    // 0.135 two half-second steps keep about 0.367 each, together 0.135.
                    at(velocity_, axis) *= std::pow(decelerationRate, dt);
                    if (std::fabs(at(velocity_, axis)) < 1) at(velocity_, axis) = 0;
                    at(position, axis) += at(velocity_, axis) * dt;
                } else {
                    at(velocity_, axis) = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position += calculateOffset(position - c->anchoredPosition());
            setContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // prevPosition_ still holds the position of the last update here, so this must come
            // before it is stored below. The blend evens out jumps: at dt = 0.02 the new speed
            // counts for a fifth, and a pointer held still lets the speed fade before release.
            Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vec2::lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
        }
    }
    Vec2 position = c->anchoredPosition();
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !position.exactEqual(prevPosition_)) {
        // Stored before the listeners run, so a listener that moves the content causes another
        // report on the next update.
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = position;
        onValueChanged.invoke(normalizedPosition());
    }
    scrolling_ = false;
}

// Drops the speed left from earlier, so content that was coasting stops under the pointer.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData& event) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c || !isActiveAndEnabled()) return;
    updateBounds();
    auto local = view->screenToLocal(event.position);
    if (!local) return;
    // The two starting points belong together: onDrag() adds the pointer's whole way since here to
    // the content's starting position.
    pointerStartLocal_ = *local;
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& event) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!dragging_ || !view || !c || !isActiveAndEnabled()) return;
    auto local = view->screenToLocal(event.position);
    if (!local) return;
    updateBounds();
    // Worked out from the start of the drag and not from the last event, so the rubber-band give
    // does not build up from one event to the next.
    Vec2 position = contentStartPosition_ + (*local - pointerStartLocal_);
    Vec2 offset = calculateOffset(position - c->anchoredPosition());
    // Puts the content back at the edge; an elastic view then lets it out again by the reduced
    // amount. Dragged 100 past the edge of a view of 100, the content ends about 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= rubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, viewBounds_.size().y);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEventData& event) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    updateBounds();
    Vec2 delta = event.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away from the user shows what is above
    // A view with one axis follows whichever wheel direction is stronger: a sideways delta of 3
    // beside a vertical one of 1 moves a vertical view by 3 notches.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    scrolling_ = true;
    Vec2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // An elastic view is not held here: the wheel may carry it past an edge and lateUpdate()
    // springs it back.
    if (movementType == MovementType::Clamped)
        position += calculateOffset(position - c->anchoredPosition());
    setContentAnchoredPosition(position);
}

float ScrollRect::normalizedAxis(int axis) {
    updateBounds();
    float content = at(contentBounds_.size(), axis), view = at(viewBounds_.size(), axis);
    float viewMin = at(viewBounds_.min, axis), contentMin = at(contentBounds_.min, axis);
    // Content that fits has no range to scroll, so the answer is one of the two ends, and the
    // division below never meets a zero.
    if (content <= view) return viewMin > contentMin ? 1.0f : 0.0f;
    // With content of 300 starting at -50 and a view of 100 starting at 0, this is 50 / 200 =
    // 0.25.
    return (viewMin - contentMin) / (content - view);
}

Vec2 ScrollRect::normalizedPosition() { return {normalizedAxis(0), normalizedAxis(1)}; }

void ScrollRect::setNormalizedPosition(Vec2 p) {
    setNormalizedAxis(p.x, 0);
    setNormalizedAxis(p.y, 1);
}

// The reverse of normalizedAxis(): 0.25 with 200 hidden wants the content to start 50 before the
// view, and the anchored position shifts by the difference from where it starts now. It sets the
// position directly, so it also works on an axis that users cannot scroll. The value is not
// limited to 0 to 1.
void ScrollRect::setNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    updateBounds();
    float hidden = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
    float contentMin = at(viewBounds_.min, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    float next = at(position, axis) + contentMin - at(contentBounds_.min, axis);
    if (std::fabs(at(position, axis) - next) > 0.01f) {
        at(position, axis) = next;
        c->setAnchoredPosition(position);
        // Otherwise inertia would carry the content away from the place just set.
        at(velocity_, axis) = 0;
        updateBounds();
    }
}

}  // namespace eng::ui
