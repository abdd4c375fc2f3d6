#pragma once
// The whole game in a scratch data folder, stepped frame by frame either headless (a fixed
// 1/60 s step, drawn by the headless renderer) or in the real desktop window (real time, the
// window's own frames read back). Controls are pressed by their object path, as a player
// would reach them: only a control a pointer could reach at its centre is pressed.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {
class DesktopHost;
class Engine;
class HeadlessLoop;
class HeadlessRenderer;
class SdlApp;
}  // namespace eng
class GameFacade;

namespace screens {

class ScreenDriver {
public:
    struct Options {
        std::string language = "en";  // device language ("en", "zh")
        int width = 750;
        int height = 1334;
        bool window = false;  // the real window (needs a display, e.g. Xvfb)
        // From the service library's launch scene (splash, consent when not yet given), with
        // the desktop host and its dialogs and pages, instead of straight from the boot scene.
        bool services = false;
        bool consented = true;  // with services: the privacy policy was accepted before
    };

    explicit ScreenDriver(Options options);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    // Starts the game at the boot scene (or the launch scene, see Options::services); `seed`
    // writes the player's progress into the scratch folder first. False (logged) when the
    // window or the off-screen surface cannot be made, or the game does not get going.
    bool Launch(const std::function<void()>& seed);
    // The desktop host, with services; nullptr otherwise.
    eng::DesktopHost* host() const { return host_.get(); }

    eng::Engine& engine();
    GameFacade* facade();
    const std::string& persistentDir() const { return dir_; }

    void Frame();
    void Seconds(float s);
    // Frames (with a little real time for the loader's worker threads) until done holds.
    bool WaitFor(const std::function<bool()>& done, float maxSeconds = 20);
    // Until the content loader has finished every table fill.
    bool WaitForLoader();
    // Presses the button at the path (or the end of one) the way a click does. False when no
    // such button is showing and reachable.
    bool Press(const std::string& path);
    // The frame as it stands, as a PNG.
    bool Save(const std::string& file);
    // The frame as it stands (empty when it cannot be read).
    eng::Image Capture();
    // When the last frame had been drawn and shown (before the pacing pause).
    std::chrono::steady_clock::time_point LastFrameShown() const { return shown_; }

    // A finger (0) at screen pixels (origin bottom-left, y up), seen by the next frame.
    void TouchDown(eng::Vec2 screen);
    void TouchMove(eng::Vec2 screen);
    void TouchUp(eng::Vec2 screen);
    // The screen pixel of a world point through the main camera, and back.
    static eng::Vec2 ScreenPoint(eng::Vec2 world);
    static eng::Vec2 WorldPoint(eng::Vec2 screen);
    // The screen point at the centre of the reachable control at the path; false without one.
    bool ControlPoint(const std::string& path, eng::Vec2& screen);
    // Steps one frame for the autoplayer, touches included.
    std::function<void()> Stepper();

private:
    void Shutdown();

    Options options_;
    std::string dir_;
    std::unique_ptr<eng::HeadlessLoop> loop_;
    std::unique_ptr<eng::HeadlessRenderer> renderer_;
    std::unique_ptr<eng::SdlApp> app_;
    std::chrono::steady_clock::time_point shown_{};
    std::shared_ptr<eng::DesktopHost> host_;
};

}  // namespace screens
