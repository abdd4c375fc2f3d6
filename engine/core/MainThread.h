#pragma once
// Work posted from any thread, run on the main thread at the start of the next frame.
#include <functional>

namespace eng {

class MainThread {
public:
    // Queues the work and wakes a sleeping frame loop.
    static void post(std::function<void()> work);
    static void drain();  // called by the engine once per frame
    static bool pending();
    // What wakes the platform loop from its sleep when work arrives from another thread (an
    // event pushed into its queue); callable from any thread. Empty: nothing is woken.
    static void setWaker(std::function<void()> waker);
    static void wake();
    // Drops what is waiting (the process it was for has ended: Instances::resetAll).
    static void discard();
};

}  // namespace eng
