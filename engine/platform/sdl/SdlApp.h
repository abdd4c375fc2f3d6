#pragma once
// The desktop frame loop: a portrait, resizable, high-DPI window, SDL's events turned into
// eng::Input and application events, the engine stepped at its target frame rate (60 when
// the game asks for none), the host bridge's step, the process-wide HTTP client pumped once
// per frame, and the frame drawn and presented when anything on it changed. Minimising pauses
// the application (and skips frames until it is shown again); losing the focus is reported
// as such.
//
// At rest (nothing drawn changed, no finger or button down, no work that looks at every
// frame) the loop sleeps in SDL's event wait until an event, the engine's or the host's next
// due work, or at most maxRestSeconds. On waking it first steps the frames the sleep skipped,
// without drawing them, so everything that counts frames (the pacing clocks, countdowns in
// updates) counts as if the loop had never slept.
#include <functional>
#include <memory>

#include "engine/platform/sdl/SdlWindowBackend.h"

namespace eng {

class Engine;
class FrameRenderer;
class SdlInput;
class RealClock;

struct SdlAppOptions {
    WindowOptions window;
    int maxFrames = 0;  // stop after this many frames; 0 runs until quit
    int defaultFrameRate = 60;
    bool sound = true;  // open the sound device (one log line and silence when there is none)
    // The longest sleep at rest: work that counts frames in an update without saying when it
    // falls due is looked at least this often.
    double maxRestSeconds = 0.25;
};

class SdlApp {
public:
    // What the loop has done, for tests and measurements.
    struct Stats {
        long frames = 0;    // stepped
        long drawn = 0;     // of those, drawn (wholly or in part)
        long caughtUp = 0;  // stepped on waking for the time asleep, not drawn
        long sleeps = 0;    // rests in the event wait
    };

    // Makes the engine, on the system clock; nothing of SDL is touched yet.
    explicit SdlApp(SdlAppOptions options = {});
    // Shuts the HTTP client down and closes sound and window.
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // True when a window system is reachable (DISPLAY or WAYLAND_DISPLAY is set).
    static bool displayAvailable();

    // Opens the window and the sound and sets eng::Screen from the drawable size. False
    // (logged) when no window can be made.
    bool open();
    bool isOpen() const { return window_ != nullptr; }

    Engine& engine() { return *engine_; }
    // Runs after each engine step, before drawing; gets the frame's real duration.
    void setUpdate(std::function<void(float)> update) { update_ = std::move(update); }

    // Frames until the window closes, the engine asks to quit or maxFrames have run. Returns
    // the number of frames stepped.
    int run();
    // Moves the stop: run() returns once this many frames have been stepped in all (0: until
    // quit).
    void setMaxFrames(int frames) { options_.maxFrames = frames; }
    int frameCount() const { return frames_; }
    // One pass of the loop without pacing: events, step, host, HTTP, and the frame drawn and
    // presented if anything on it changed. False when the program should end.
    bool frame();
    // Whether the frames ahead may sleep: nothing changed on the last one and nothing asks for
    // every frame.
    bool atRest() const;

    bool paused() const { return paused_; }
    const Stats& stats() const { return stats_; }
    SdlWindowBackend& window() { return *window_; }
    FrameRenderer& frameRenderer() { return *frameRenderer_; }

private:
#ifdef __EMSCRIPTEN__
    // The browser's loop takes the application over (see run()).
    SdlApp(SdlApp&&) = default;
#endif
    void handleEvents();
    // The engine, host, update hook and HTTP client for one frame; false when the program
    // should end.
    bool step(float delta);
    void draw();
    // Sleeps at rest until an event or the next due work; steps the frames slept through.
    // False when the program should end.
    bool rest(double frameSeconds);
    // The real-clock time by which a frame is wanted.
    double dueAt() const;
    // False when SDL could only give a window that nobody sees.
    static bool realDisplay();
    void setScreenFromWindow();

    SdlAppOptions options_;
    std::shared_ptr<RealClock> clock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlWindowBackend> window_;
    std::unique_ptr<FrameRenderer> frameRenderer_;
    std::unique_ptr<SdlInput> input_;
    std::function<void(float)> update_;
    bool quit_ = false;
    bool paused_ = false;
    bool soundOpened_ = false;
    bool changed_ = true;  // the last frame drew something
    double lastFrame_ = -1;
    int frames_ = 0;
    Stats stats_;
};

}  // namespace eng
