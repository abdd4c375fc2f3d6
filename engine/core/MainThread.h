#pragma once
// Work posted from any thread, run on the main thread at the start of the next frame.
#include <functional>

namespace eng {

class MainThread {
public:
    static void post(std::function<void()> work);
    static void drain();  // called by the engine once per frame
    // Drops what is waiting (the process it was for has ended: Instances::resetAll).
    static void discard();
};

}  // namespace eng
