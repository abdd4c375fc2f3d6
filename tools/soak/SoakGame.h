#pragma once
// The game as the desktop program runs it, without a window: the service library's launch
// scene first (splash, consent on a first launch), the desktop host with its house adverts
// and dialogs, the boot and main scenes, a 1/60 s frame step. Frames are run as the platform
// loop runs them (host, engine step, immediate draw, a rendered frame now and then, then the
// next input frame). A restart ends everything the process holds and starts again on the same
// persistent folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "screens/UIPanelType.h"

namespace eng {
class DesktopHost;
class Engine;
class HeadlessLoop;
class HeadlessRenderer;
}  // namespace eng

class SoakGame {
public:
    struct Options {
        int width = 750;
        int height = 1334;
        int renderEvery = 0;  // draw every n-th frame through the headless renderer; 0 never
        // The local date and time at the start (seconds since 1970, read as local time); the
        // calendar then runs with the frames and the trips to the background.
        int64_t startTime = 1735689600;  // 2025-01-01 00:00
    };
    explicit SoakGame(Options options);
    ~SoakGame();
    SoakGame(const SoakGame&) = delete;
    SoakGame& operator=(const SoakGame&) = delete;

    void launch();
    // Ends the process state and starts again; `between` runs in between with the preference
    // store open (to write what a later day of play would have left there).
    void restart(const std::function<void()>& between = {});
    // One frame; the seconds it took, not counting time the thread waited for a processor
    // (a busy machine is not a hang of the game).
    double frame();
    // The application went to the background for this long (real time) and came back.
    void backgroundFor(double seconds);
    void focus(bool focused);
    // The window (or the phone's screen) changed size.
    void resize(int width, int height);

    eng::Engine& engine();
    eng::DesktopHost* host() const { return host_.get(); }
    bool quitRequested();
    UIPanelType top() const;
    std::vector<UIPanelType> stack() const;
    eng::Vec2 screenSize() const;
    // The scene, the screen stack and what the host shows, for a fault report.
    std::string describe();
    // Draws the current frame into a PNG; false when it cannot.
    bool screenshot(const std::string& path);
    long frames() const { return frames_; }

private:
    void shutdown();

    Options options_;
    std::unique_ptr<eng::HeadlessLoop> loop_;
    std::shared_ptr<eng::DesktopHost> host_;
    std::unique_ptr<eng::HeadlessRenderer> renderer_;
    long frames_ = 0;
    double earlierRuns_ = 0;  // real seconds of the runs before the last restart
    int schedstat_ = -1;      // this thread's scheduler counters
};
