#pragma once
// The process-wide HTTP client. Components start transfers on it; the platform loop pumps it
// once per frame, so every callback runs on the main thread at the start of a frame.
// Instances::resetAll shuts it down: callbacks still queued are dropped.
#include <chrono>

#include "engine/io/Http.h"

namespace eng {

class HttpService {
public:
    // Created on first use.
    static Http& client();
    static bool exists();
    // Delivers the completed transfers' callbacks; does nothing before the first use.
    static int pump();
    // For tests and tools without real waiting in the frame loop: blocks until a callback is
    // ready to pump or the time-out passes.
    static bool waitReady(std::chrono::milliseconds timeout);
};

}  // namespace eng
