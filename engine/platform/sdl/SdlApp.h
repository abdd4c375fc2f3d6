#pragma once
// The desktop frame loop: a portrait, resizable, high-DPI window, SDL's events turned into
// eng::Input and application events, the engine stepped at its target frame rate (60 when
// the game asks for none), the host bridge's step, the process-wide HTTP client pumped once
// per frame, one frame drawn and presented. Minimising pauses the application (and skips
// frames until it is shown again); losing the focus is reported as such.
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
};

class SdlApp {
public:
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
    // One pass of the loop without pacing: events, step, host, HTTP, draw, present. False
    // when the program should end.
    bool frame();

    bool paused() const { return paused_; }
    SdlWindowBackend& window() { return *window_; }
    FrameRenderer& frameRenderer() { return *frameRenderer_; }

private:
#ifdef __EMSCRIPTEN__
    // The browser's loop takes the application over (see run()).
    SdlApp(SdlApp&&) = default;
#endif
    void handleEvents();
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
    double lastFrame_ = -1;
    int frames_ = 0;
};

}  // namespace eng
