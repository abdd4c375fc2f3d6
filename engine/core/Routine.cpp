/*
 * Frees coroutine frames and builds the waits a routine suspends on. Each wait records the current
 * frame number, and co_await copies it into the promise, where the engine reads it.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    // The exception ends here as a log line; the coroutine then reaches its final suspend and
    // reads as done.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::error("A routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame is freed first, and o is emptied so that one frame has one owner.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void RoutineAwaiter::await_suspend(Routine::Handle h) const { h.promise().wait = wait; }

static RoutineWait makeWait(WaitKind kind, double until) {
    RoutineWait w;
    w.kind = kind;
    w.until = until;
    w.suspendedFrame = Engine::exists() ? Engine::get().time().frameCount : 0;
    return w;
}

RoutineAwaiter nextFrame() { return {makeWait(WaitKind::NextFrame, 0)}; }

RoutineAwaiter seconds(float s) {
    // The deadline is fixed when this is called: at game time 10, seconds(2.5) stores 12.5.
    return {makeWait(WaitKind::GameTime, Engine::get().time().time + s)};
}

RoutineAwaiter realSeconds(float s) {
    return {makeWait(WaitKind::RealTime, Engine::get().realClock().now() + s)};
}

RoutineAwaiter untilFunction(std::function<bool()> predicate) {
    RoutineWait w = makeWait(WaitKind::Predicate, 0);
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

}  // namespace eng
