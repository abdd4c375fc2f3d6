/*
 * Lays out one puzzle in a window or headless, optionally lets AutoPlayer solve it, and turns the
 * outcome into an exit code. Both ways load scene 1 directly, run one frame, then call
 * StartPuzzle, and hand AutoPlayer a step function that advances the game by a frame. RunPlayMode
 * chooses between them and clears the shared state once the chosen one has returned. Callers must
 * have set options.play, which is dereferenced here.
 */
#include "program/PlayMode.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/ui/Fonts.h"
#include "program/PuzzleSession.h"
#include "program/WindowGame.h"
#include "puzzle/AutoPlayer.h"

namespace {

// Long enough for the outline walk and the glow after the last piece.
constexpr int kFramesAfterSolve = 300;

std::string describe(const AppOptions::Play& p) {
    return p.mode + " " + std::to_string(p.pack) + "-" + std::to_string(p.puzzle);
}

// Reports an autoplay run; true when it solved the puzzle.
bool report(const AppOptions::Play& p, const AutoPlayer::Result& r) {
    if (r.solved)
        std::printf("Solved %s: %d pieces, %d touches, %d frames\n", describe(p).c_str(), r.placed,
                    r.touches, r.frames);
    else
        std::printf("Did not solve %s: %s\n", describe(p).c_str(), r.failure.c_str());
    return r.solved;
}

// Empty means that no window opened, and RunPlayMode falls back to headless. A puzzle that cannot
// be started returns 1 instead, so it is not tried a second time.
std::optional<int> runInWindow(const AppOptions& options) {
    std::unique_ptr<eng::SdlApp> window = OpenGameWindow(options);
    if (!window) return std::nullopt;
    eng::SdlApp& app = *window;
    RegisterGameScenes(app.engine());
    app.engine().loadSceneNow(1);
    app.frame();
    std::string error;
    GamePlay* play = StartPuzzle(app.engine(), *options.play, error);
    if (!play) {
        eng::Log::error("tangram --play " + describe(*options.play) + ": " + error);
        return 1;
    }
    bool solved = true;
    if (options.autoplay) {
        // Paced like the loop, so the solve can be watched.
        auto step = [&] {
            // Taken before the frame, so the frame's own work counts: 5 ms of work leaves about 11
            // ms of sleep, and 20 ms leaves none.
            auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(16);
            app.frame();
            std::this_thread::sleep_until(next);
        };
        solved = report(*options.play, AutoPlayer(*play, step).Solve());
    }
    app.run();
    return solved ? 0 : 1;
}

int runHeadless(const AppOptions& options) {
    eng::Screen::set(options.width, options.height);
    eng::Input::instance().reset();
    eng::HeadlessLoop loop;
    RegisterGameScenes(loop.engine());
    loop.engine().loadSceneNow(1);
    // The input is moved on after the frame, not before it: touches given to it between two steps
    // reach the next frame with no beginFrame in between.
    auto step = [&] {
        loop.frame();
        eng::Input::instance().beginFrame();
    };
    step();
    std::string error;
    GamePlay* play = StartPuzzle(loop.engine(), *options.play, error);
    if (!play) {
        eng::Log::error("tangram --play " + describe(*options.play) + ": " + error);
        return 1;
    }
    bool solved = true;
    if (options.autoplay) solved = report(*options.play, AutoPlayer(*play, step).Solve());
    // Counted on top of the frames already run: --frames 10 gives 10 more, otherwise an autoplay
    // gets 300 and a plain layout 1.
    int more = options.frames > 0 ? options.frames : (options.autoplay ? kFramesAfterSolve : 1);
    for (int i = 0; i < more; ++i) step();
    if (!options.screenshot.empty()) {
        // Declared after the loop, so each return destroys it first.
        auto renderer = eng::HeadlessRenderer::create(options.width, options.height);
        if (!renderer) return 1;
        renderer->render();
        if (!renderer->saveScreenshot(options.screenshot)) return 1;
        std::printf("Saved the frame to %s\n", options.screenshot.c_str());
    }
    return solved ? 0 : 1;
}

}  // namespace

int RunPlayMode(const AppOptions& options) {
    int code = 0;
    bool windowed = false;
    // Asking for a screenshot also rules out the window.
    if (!options.headless && options.screenshot.empty() && eng::SdlApp::displayAvailable()) {
        if (auto c = runInWindow(options)) {
            code = *c;
            windowed = true;
        } else {
            eng::Log::warning("tangram: no window could be opened; playing headless");
        }
    }
    if (!windowed) code = runHeadless(options);
    eng::ui::Fonts::setRasterizer(nullptr);
    eng::HostBridge::reset();
    eng::Input::instance().reset();
    eng::Instances::resetAll();
    return code;
}
