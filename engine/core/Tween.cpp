/*
 * Configures, ends and creates tweens. A handle and the engine share one TweenState, so each
 * setter changes the live tween and returns the handle for chaining; on an empty handle the
 * setters do nothing. The transform helpers build a getter and setter pair, pass it through to()
 * and add(), and link the result to the transform's object. The start value is read when capture
 * runs, not when the tween is created.
 */
#include "engine/core/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (s_) s_->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
    if (s_) s_->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::setLoops(int loops, bool yoyo) {
    if (s_) {
        s_->loops = loops;
        s_->yoyo = yoyo;
    }
    return *this;
}
TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
    if (s_) s_->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::setLink(GameObject& target) {
    if (s_) {
        // Kept apart from link, because an expired weak pointer looks the same as one never set.
        s_->linked = true;
        s_->link = target.weak_from_this();
    }
    return *this;
}
TweenHandle& TweenHandle::onStart(std::function<void()> fn) {
    if (s_) s_->onStart = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onUpdate(std::function<void(float)> fn) {
    if (s_) s_->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onKill(std::function<void()> fn) {
    if (s_) s_->onKill = std::move(fn);
    return *this;
}

void TweenHandle::kill(bool complete) {
    if (!s_ || s_->killed) return;
    auto s = s_;  // callbacks may drop the last other reference
    // Set before the callbacks run, so a kill() made from one of them returns at once.
    s->killed = true;
    if (complete) {
        // A tween that has not begun holds no start value yet, and apply interpolates from it.
        if (!s->started && s->capture) s->capture();
        // An even number of yoyo loops ends back at the start: 2 loops apply progress 0, 3 apply
        // 1. Endless loops (-1) finish at 1.
        bool backwards = s->yoyo && s->loops > 0 && (s->loops % 2 == 0);
        if (s->apply) s->apply(evaluateEase(s->ease, backwards ? 0.0f : 1.0f));
        if (s->onComplete) s->onComplete();
    }
    if (s->onKill) s->onKill();
}

void TweenHandle::pause() {
    if (s_) s_->playing = false;
}
void TweenHandle::play() {
    if (s_) s_->playing = true;
}
bool TweenHandle::isPlaying() const { return s_ && !s_->killed && s_->playing; }
bool TweenHandle::isActive() const { return s_ && !s_->killed; }

TweenHandle Tweens::add(std::shared_ptr<TweenState> state) {
    Engine::get().addTween(state);
    // The move comes last because it empties state.
    return TweenHandle(std::move(state));
}

TweenHandle Tweens::moveLocal(Transform& t, Vec3 end, float duration) {
    Transform* tp = &t;
    return to<Vec3>([tp] { return tp->localPosition; }, [tp](Vec3 v) { tp->localPosition = v; },
                    end, duration)
        .setLink(t.gameObject());
}

TweenHandle Tweens::move(Transform& t, Vec3 end, float duration) {
    Transform* tp = &t;
    // Start and end are world positions, converted to local on each write, so the path holds even
    // if the parent moves.
    return to<Vec3>([tp] { return tp->position(); }, [tp](Vec3 v) { tp->setPosition(v); }, end,
                    duration)
        .setLink(t.gameObject());
}

TweenHandle Tweens::scale(Transform& t, Vec3 end, float duration) {
    Transform* tp = &t;
    return to<Vec3>([tp] { return tp->localScale; }, [tp](Vec3 v) { tp->localScale = v; }, end,
                    duration)
        .setLink(t.gameObject());
}

TweenHandle Tweens::rotate(Transform& t, float endDegrees, float duration) {
    Transform* tp = &t;
    // Degrees are interpolated as plain numbers: 350 to 10 turns back through 340 degrees, not on
    // through 20.
    return to<float>([tp] { return tp->localRotation; }, [tp](float v) { tp->localRotation = v; },
                     endDegrees, duration)
        .setLink(t.gameObject());
}

void Tweens::killAll(GameObject& target, bool complete) {
    Engine::get().killTweens(target, complete);
}

}  // namespace eng
