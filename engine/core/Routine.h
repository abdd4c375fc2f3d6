#pragma once
// Routines: C++20 coroutines stepped by the engine once per frame, after the updates.
//
//   Routine Fade() { while (alpha > 0) { alpha -= 0.1f; co_await nextFrame(); } }
//   startRoutine(Fade());
//
// A routine belongs to the component that started it and ends when that component is
// destroyed or its object deactivated. Write routines as member functions (or capture
// nothing that can die before the component): their frame lives until they finish.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace eng {

using RoutineId = uint64_t;

enum class WaitKind { None, NextFrame, GameTime, RealTime, Predicate };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;         // game or real seconds, by kind
    long suspendedFrame = 0;  // never resume in the frame that suspended
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_ = nullptr;
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume on the next frame.
RoutineAwaiter nextFrame();
// Resume once this many seconds of scaled game time have passed.
RoutineAwaiter seconds(float s);
// Resume once this many seconds of real time have passed (ignores the time scale).
RoutineAwaiter realSeconds(float s);
// Resume on the first frame the predicate holds (checked once per frame).
RoutineAwaiter untilFunction(std::function<bool()> predicate);

// GCC 12 destroys a temporary that lives across a co_await twice, so a predicate written in
// place may capture only by reference or [this]; a predicate holding copies must be a named
// variable of the routine, passed as an lvalue.
template <class F>
RoutineAwaiter until(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> ||
                      std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                  "capture by reference or [this] in a predicate written in place, or pass a "
                  "named predicate");
    return untilFunction(std::function<bool()>(std::forward<F>(predicate)));
}

}  // namespace eng
