// Engine::frameDemand, kept apart from the frame step it reads.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"

namespace eng {

// Works out how soon the engine needs another frame: either on every frame or at a due time in
// real seconds. It starts from the frame already requested and returns early once it meets
// something that must be looked at each frame, such as a load, a touch, posted work or a playing
// tween. Otherwise the timed routine waits and the invokes pull dueAt down to the earliest of
// them.
FrameDemand Engine::frameDemand() const {
    FrameDemand d;
    d.dueAt = requestedFrameAt_;
    if (!pendingLoads_.empty() || !touching_.empty() || MainThread::pending()) {
        d.everyFrame = true;
        return d;
    }
    for (const Component* c : components_)
        if (!c->destroyed_ && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            d.everyFrame = true;
            return d;
        }
    for (const auto& t : tweens_)
        if (!t->killed && t->playing) {
            d.everyFrame = true;
            return d;
        }
    const double realNow = realClock_->now();
    // Game seconds from now as real seconds; never while the game clock stands still.
    auto gameDue = [&](double gameTime) {
        if (time_.timeScale <= 0) return std::numeric_limits<double>::infinity();
        // At time scale 2, a wait 3 game seconds away is due in 1.5 real seconds; one already past
        // is due now.
        return realNow + std::max(0.0, gameTime - time_.time) / time_.timeScale;
    };
    for (const auto& r : routines_) {
        // The handle is tested before done(), which may not be called on a null one.
        if (r->stopped || r->ownerRef.expired() || !r->handle || r->handle.done()) continue;
        const RoutineWait& w = r->handle.promise().wait;
        switch (w.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
            case WaitKind::Predicate:
                d.everyFrame = true;
                return d;
            case WaitKind::GameTime:
                d.dueAt = std::min(d.dueAt, gameDue(w.until));
                break;
            case WaitKind::RealTime:
                // No conversion here: realSeconds already set until on the real clock.
                d.dueAt = std::min(d.dueAt, w.until);
                break;
        }
    }
    for (const auto& e : invokes_)
        if (!e.cancelled && !e.ownerRef.expired()) d.dueAt = std::min(d.dueAt, gameDue(e.fireAt));
    return d;
}

}  // namespace eng
