#pragma once
// Tweens: animate a float, point, scale or colour over a duration with an ease, a delay
// and start/update/complete callbacks. A tween linked to a scene object dies with it.
#include <functional>
#include <memory>

#include "engine/core/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Transform;

struct TweenState {
    std::function<void()> capture;     // reads the start value when the tween begins
    std::function<void(float)> apply;  // writes the value at eased progress
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = kDefaultEase;
    bool started = false;
    bool playing = true;
    bool killed = false;
    bool unscaled = false;
    int loops = 1;  // -1 = forever
    bool yoyo = false;
    int loopsDone = 0;
    bool linked = false;
    std::weak_ptr<GameObject> link;
    std::function<void()> onStart, onComplete, onKill;
    std::function<void(float)> onUpdate;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    TweenHandle& setEase(Ease ease);
    TweenHandle& setDelay(float seconds);
    TweenHandle& setLoops(int loops, bool yoyo = false);
    TweenHandle& setUnscaled(bool unscaled = true);
    TweenHandle& setLink(GameObject& target);
    TweenHandle& onStart(std::function<void()> fn);
    TweenHandle& onUpdate(std::function<void(float)> fn);
    TweenHandle& onComplete(std::function<void()> fn);
    TweenHandle& onKill(std::function<void()> fn);

    // Stops the tween; with complete = true it first jumps to the end and runs onComplete.
    void kill(bool complete = false);
    void pause();
    void play();
    bool isPlaying() const;
    bool isActive() const;  // not yet completed or killed
    explicit operator bool() const { return isActive(); }

private:
    std::shared_ptr<TweenState> s_;
};

template <class T>
T tweenLerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
inline Color tweenLerp(const Color& a, const Color& b, float t) {
    return Color::lerp(a, b, t);
}

class Tweens {
public:
    // The generic form: getter and setter of any value with + - and * float.
    template <class T>
    static TweenHandle to(std::function<T()> getter, std::function<void(T)> setter, T end,
                          float duration) {
        auto st = std::make_shared<TweenState>();
        auto start = std::make_shared<T>();
        st->capture = [getter, start] { *start = getter(); };
        st->apply = [setter, start, end](float t) { setter(tweenLerp(*start, end, t)); };
        st->duration = duration;
        return add(std::move(st));
    }
    static TweenHandle floatTo(std::function<float()> getter, std::function<void(float)> setter,
                               float end, float duration) {
        return to<float>(std::move(getter), std::move(setter), end, duration);
    }
    // Transform helpers, linked to the transform's object.
    static TweenHandle moveLocal(Transform& t, Vec3 end, float duration);
    static TweenHandle move(Transform& t, Vec3 end, float duration);
    static TweenHandle scale(Transform& t, Vec3 end, float duration);
    static TweenHandle rotate(Transform& t, float endDegrees, float duration);

    // Kills every tween linked to this object.
    static void killAll(GameObject& target, bool complete = false);

    static TweenHandle add(std::shared_ptr<TweenState> state);
};

}  // namespace eng
