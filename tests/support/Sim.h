#pragma once
// The headless simulator: the whole app with no window. It starts the app root in a
// temporary persistent-data folder, steps frames at a fixed 1/60 s, injects touches at screen
// or world points and reads state. A restart keeps the folder, so progress carries over.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "support/TempDir.h"

class GameFacade;
class UIManager;

namespace testing_support {

class Sim {
public:
    struct Options {
        bool startAtBoot = true;  // run the boot scene, else load the main scene at once
        int screenWidth = 750;
        int screenHeight = 1334;
    };
    Sim();
    explicit Sim(Options options);
    ~Sim();
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    eng::Engine& engine() { return loop_->engine(); }
    eng::HeadlessLoop& loop() { return *loop_; }
    GameFacade* facade();
    UIManager& ui();
    const std::string& persistentDir() const { return dir_.path(); }

    void frame();
    void frames(int n);
    void seconds(float s);
    bool runUntil(const std::function<bool()>& predicate, int maxFrames = 6000);
    // runUntil with a short real pause before each check, so the content loader's worker
    // threads get time to finish.
    bool waitUntil(const std::function<bool()>& predicate, int maxFrames,
                   std::chrono::microseconds pause = std::chrono::microseconds(300));

    // Pops every screen (the loader pushes the start screen when the game starts).
    void popAllScreens();

    // Ends the process (engine and every single instance) and starts it again on the same
    // persistent folder.
    void restart();

    // Touches at screen pixels (origin bottom-left, y up); they take effect on the next frame.
    void touchDown(eng::Vec2 screen, int finger = 0);
    void touchMove(eng::Vec2 screen, int finger = 0);
    void touchUp(eng::Vec2 screen, int finger = 0);
    // The screen point of a world point through the main camera.
    eng::Vec2 worldToScreen(eng::Vec2 world);
    void tapScreen(eng::Vec2 screen);

    // Interface controls by path: a full path from a root ("UIPanels/Game/back_Btn") or the end
    // of one ("FreeBG/Close_Btn"). Among several active matches the one a pointer reaches at
    // its centre wins. uiPoint gives the screen point at the centre of its rectangle (of the
    // first match when none is reachable); nothing when no active object matches.
    static std::optional<eng::Vec2> uiPoint(const std::string& path);
    // Taps the control at its centre over two frames. False, with nothing tapped, when no
    // active control matches or none can be reached there.
    bool tap(const std::string& path);

private:
    void launch();
    void shutdown();

    Options options_;
    TempDir dir_;
    std::unique_ptr<eng::HeadlessLoop> loop_;
};

}  // namespace testing_support
