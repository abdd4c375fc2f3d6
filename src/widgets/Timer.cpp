/*
 * Measures elapsed time as the clock minus the start and minus the time spent paused, and
 * completes in the first update where that exceeds the target. isTimer says the count is running
 * and isEnd that it is over, which blocks pausing and resuming. Pauses of the game and of the
 * application share one flag and do not nest: the first resume restarts the count.
 */
#include "widgets/Timer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace VornikLib {

Timer& Timer::createTimer(const std::string& name) {
    return eng::Engine::get().createObject(name).addComponent<Timer>();
}

void Timer::startTiming(float time, CompleteEvent completed, UpdateEvent update,
                        bool ignoreTimeScale, bool repeat, bool destroyWhenDone) {
    timeTarget = time;
    // An empty handler leaves the earlier one in place, so a timer can be started again without
    // passing it.
    if (completed) onCompleted = std::move(completed);
    if (update) updateEvent = std::move(update);
    isIgnoreTimeScale = ignoreTimeScale;
    isRepeate = repeat;
    isDestory = destroyWhenDone;
    timeStart = Time_();
    offsetTime = 0;
    isEnd = false;
    isTimer = true;
}

// The start and pause marks are taken from this clock too, so isIgnoreTimeScale must not change
// during a count.
float Timer::Time_() const {
    return static_cast<float>(isIgnoreTimeScale ? eng::Time::realtimeSinceStartup()
                                                : eng::Time::time());
}

// now is refreshed in update, so this is the time left as of the last update.
float Timer::GetLeftTime() const { return std::max(0.0f, timeTarget - now); }

void Timer::pauseTimer() {
    if (isEnd) {
        if (isLog) eng::Log::info("Timer " + gameObject().name + " already finished: no pause");
        return;
    }
    if (isTimer) {
        isTimer = false;
        _pauseTime = Time_();
    }
}

void Timer::connitueTimer() {
    if (isEnd) {
        if (isLog) eng::Log::info("Timer " + gameObject().name + " already finished: no resume");
        return;
    }
    if (!isTimer) {
        // Started at 0, paused at 3 and resumed at 8, the offset is 5, so at clock time 10 the
        // elapsed time is 5.
        offsetTime += Time_() - _pauseTime;
        isTimer = true;
    }
}

void Timer::OnPauseGame() {
    PauseBehaviour::OnPauseGame();
    pauseTimer();
}

void Timer::OnResumeGame() {
    PauseBehaviour::OnResumeGame();
    connitueTimer();
}

// Counts from zero again toward the same target. The flags stay as they are, so a finished timer
// is not revived; that takes startTiming.
void Timer::reStartTimer() {
    timeStart = Time_();
    offsetTime = 0;
}

void Timer::changeTargetTime(float delta) { timeTarget += delta; }

// Ends the count without calling the completion handler. The scene object goes too only when
// isDestory is set.
void Timer::destory() {
    isTimer = false;
    isEnd = true;
    if (isDestory) eng::Engine::get().destroy(gameObject());
}

void Timer::update() {
    if (!isTimer) return;
    timeNow = Time_() - offsetTime;
    now = timeNow - timeStart;
    // A target of 0 or less reports full progress, which also avoids dividing by zero.
    if (updateEvent) updateEvent(timeTarget > 0 ? std::clamp(now / timeTarget, 0.0f, 1.0f) : 1.0f);
    // A loop asleep at rest is woken for the end (and every frame for a progress handler).
    if (updateEvent) {
        eng::Engine::get().requestFrameAt(eng::Time::realtimeSinceStartup());
    } else if (now <= timeTarget) {
        const double left = static_cast<double>(timeTarget - now);
        // Frames are requested in real time: 2 s left at a time scale of 0.5 are 4 real seconds.
        // At scale 0 the count stands still, so no frame is asked for.
        const float scale = isIgnoreTimeScale ? 1.0f : eng::Time::timeScale();
        if (scale > 0)
            eng::Engine::get().requestFrameAt(eng::Time::realtimeSinceStartup() + left / scale);
    }
    if (now > timeTarget) {
        if (onCompleted) onCompleted();
        if (isRepeate) {
            // The next round starts from the current time, so the bit by which this one overshot
            // is not carried over.
            timeStart = Time_();
            offsetTime = 0;
        } else {
            isTimer = false;
            isEnd = true;
            if (isDestory) eng::Engine::get().destroy(gameObject());
        }
    }
}

void Timer::onApplicationPause(bool goingToBackground) {
    if (goingToBackground)
        pauseTimer();
    else
        connitueTimer();
}

}  // namespace VornikLib
