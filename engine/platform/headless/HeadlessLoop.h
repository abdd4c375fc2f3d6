#pragma once
// Fixed-step frame stepping with a controllable real clock: every timer, tween and
// routine is deterministic. Tests and tools drive the engine through this.
#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace eng {

class HeadlessLoop {
public:
    explicit HeadlessLoop(double stepSeconds = 1.0 / 60.0);
    Engine& engine() { return *engine_; }
    ManualRealClock& clock() { return *clock_; }
    double stepSeconds() const { return step_; }
    void setStepSeconds(double s) { step_ = s; }

    // One frame: the real clock advances by the step, then the engine runs the frame.
    void frame();
    void frames(int n);
    // Frames until at least this much game time has passed.
    void seconds(float s);
    // Frames until the predicate holds, at most maxFrames; returns whether it held.
    bool runUntil(const std::function<bool()>& predicate, int maxFrames = 6000);
    // A hook run after every frame (the headless renderer draws here).
    void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

private:
    double step_;
    std::shared_ptr<ManualRealClock> clock_;
    std::unique_ptr<Engine> engine_;
    std::function<void()> afterFrame_;
};

}  // namespace eng
