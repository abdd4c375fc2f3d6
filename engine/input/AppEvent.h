#pragma once
// Application lifecycle events the platform loop reads once per frame.

namespace eng {

enum class AppEventType {
    Quit,       // the user closed the window or the system asked the program to end
    Resized,    // the drawable size changed; width and height are the new size in pixels
    FocusLost,  // another window took the keyboard and mouse
    FocusGained,
    Paused,   // minimised or sent to the background: stop music, save, stop timers
    Resumed,  // shown again after a pause
    Exposed,  // uncovered: what the window shows must be put on it again
};

struct AppEvent {
    AppEventType type;
    int width = 0;
    int height = 0;
    bool operator==(const AppEvent&) const = default;
};

}  // namespace eng
