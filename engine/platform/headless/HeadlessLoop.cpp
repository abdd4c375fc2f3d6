/*
 * Runs engine frames on a hand-advanced clock. Both seconds and runUntil go through frame, which
 * moves the clock first so that everything after it sees the new time.
 */
#include "engine/platform/headless/HeadlessLoop.h"

#include "engine/host/HostBridge.h"
#include "engine/io/HttpService.h"
#include "engine/io/PrefStore.h"

namespace eng {

HeadlessLoop::HeadlessLoop(double stepSeconds)
    : step_(stepSeconds), clock_(std::make_shared<ManualRealClock>()) {
    engine_ = std::make_unique<Engine>(clock_);
}

void HeadlessLoop::frame() {
    clock_->advance(step_);
    HttpService::pump();
    PrefStore::pump();
    HostBridge::current().update(static_cast<float>(step_));
    engine_->step(static_cast<float>(step_));
    if (afterFrame_) afterFrame_();
}

void HeadlessLoop::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void HeadlessLoop::seconds(float s) {
    // The small slack keeps rounding in the summed steps from costing an extra frame.
    double end = engine_->time().time + s - 1e-6;
    int guard = 0;
    while (engine_->time().time < end && guard++ < 1000000) {
        // With game time stopped, the end would never be reached.
        if (engine_->time().timeScale <= 0) break;
        frame();
    }
}

bool HeadlessLoop::runUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        frame();
    }
    return predicate();
}

}  // namespace eng
