#pragma once
// The one way the player hears that progress cannot be saved right now. The preference store
// reports a change it could not write to its file (full disk, read-only folder, a file locked by
// another process or failing to read or write); the browser page reports a save its storage
// refused. The game listens and shows the player its own words. A run tells the player once,
// however many writes fail: the log has the details of each.
#include <functional>

namespace eng {

class SaveFailureNotice {
public:
    using Listener = std::function<void()>;

    // From any thread. The first report of a run reaches the listener on the main thread at the
    // start of the next frame; later reports change nothing.
    static void report();
    // Makes `listener` the one that hears the notice and returns a token for `stopListening`.
    // A listener set after the report still hears it, once per run.
    static int listen(Listener listener);
    // Removes the listener when `token` is still the current one.
    static void stopListening(int token);
    // True once something was reported in this run.
    static bool reported();
};

}  // namespace eng
