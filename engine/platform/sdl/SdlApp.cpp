#include "engine/platform/sdl/SdlApp.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/platform/web/WebPage.h"
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/frame/FrameRenderer.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"
#include "engine/io/HttpService.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlInput.h"

namespace eng {

namespace {
#ifndef __EMSCRIPTEN__
bool hasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
#endif

// An event of our own that only wakes the loop from its wait (work posted from another
// thread, an HTTP answer).
Uint32 wakeEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}
}  // namespace

SdlApp::SdlApp(SdlAppOptions options)
    : options_(std::move(options)), clock_(std::make_shared<SystemRealClock>()) {
    engine_ = std::make_unique<Engine>(clock_);
}

SdlApp::~SdlApp() {
    MainThread::setWaker(nullptr);
    // Transfers still running end now; their callbacks are dropped with the engine.
    if (HttpService::exists()) HttpService::client().shutdown();
    engine_.reset();
    if (soundOpened_) Audio::reset();
    frameRenderer_.reset();
    input_.reset();
    window_.reset();
}

bool SdlApp::displayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    return hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY");
#endif
}

bool SdlApp::realDisplay() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    // With no display reachable SDL falls back to a driver that shows nothing; a window there
    // would run unseen for ever. Tests that ask for such a driver by name still get it.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && name == asked) return true;
    Log::warning("window: no display could be reached (SDL fell back to its " + name + " driver)");
    return false;
#endif
}

bool SdlApp::open() {
    if (window_) return true;
    // The software renderer draws straight into the window's own surface, not through a GL
    // texture (which would load a GL driver for nothing).
    if (options_.window.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SdlWindowBackend::create(options_.window);
    if (!window_) return false;
    if (!realDisplay()) {
        window_.reset();
        return false;
    }
    frameRenderer_ = std::make_unique<FrameRenderer>(*window_);
    frameRenderer_->setKeepFrames(true);
    input_ = std::make_unique<SdlInput>(Input::instance());
    input_->setWindow(window_->window());
    // Making the renderer may hide and show the window again; those reports are not the
    // player's doing.
    for (const AppEvent& e : input_->pollEvents())
        if (e.type == AppEventType::Quit) quit_ = true;
    paused_ =
        (SDL_GetWindowFlags(window_->window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    setScreenFromWindow();
    Log::info("window: " + std::to_string(window_->width()) + "x" +
              std::to_string(window_->height()) + " pixels, " + window_->rendererName() +
              " renderer");
    if (options_.sound) {
        Audio::setBackend(std::make_shared<SdlAudioBackend>());
        soundOpened_ = true;
    }
    const Uint32 wake = wakeEvent();
    if (wake != static_cast<Uint32>(-1))
        MainThread::setWaker([wake] {
            SDL_Event e{};
            e.type = wake;
            SDL_PushEvent(&e);
        });
    return true;
}

void SdlApp::setScreenFromWindow() {
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_->window());
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    Screen::set(window_->width(), window_->height(), dpi);
}

void SdlApp::handleEvents() {
    for (const AppEvent& e : input_->pollEvents()) {
        switch (e.type) {
            case AppEventType::Quit:
                quit_ = true;
                break;
            case AppEventType::Resized:
                setScreenFromWindow();
                frameRenderer_->invalidate();
                break;
            case AppEventType::Exposed:
                frameRenderer_->invalidate();
                break;
            case AppEventType::FocusLost:
                engine_->setApplicationFocus(false);
                break;
            case AppEventType::FocusGained:
                engine_->setApplicationFocus(true);
                break;
            case AppEventType::Paused:
                paused_ = true;
                engine_->setApplicationPaused(true);
                break;
            case AppEventType::Resumed:
                paused_ = false;
                frameRenderer_->invalidate();
                engine_->setApplicationPaused(false);
                break;
        }
    }
}

bool SdlApp::step(float delta) {
    engine_->step(delta);
    HostBridge::current().update(delta);
    if (update_) update_(delta);
    HttpService::pump();
    ++frames_;
    ++stats_.frames;
    return !engine_->quitRequested();
}

void SdlApp::draw() {
    FrameRenderer::Result r = frameRenderer_->render();
    frameRenderer_->present(r);
    changed_ = r.drawn;
    if (r.drawn) ++stats_.drawn;
}

bool SdlApp::frame() {
    if (!window_ && !open()) return false;
    handleEvents();
    // Changes the preference file could not take yet are tried again now and then, also while
    // the game is hidden.
    PrefStore::pump();
    if (quit_ || engine_->quitRequested()) return false;
    double now = clock_->now();
    float delta = lastFrame_ < 0 ? 0.0f : static_cast<float>(now - lastFrame_);
    lastFrame_ = now;
    // Hidden: nothing runs, as on a phone in the background.
    if (!paused_) {
        if (!step(delta)) return false;
        draw();
    }
    // The next frame's input starts here, so touches injected between frames (autoplay) are
    // seen by the next step as they are.
    Input::instance().beginFrame();
    return true;
}

bool SdlApp::atRest() const {
    if (changed_ || paused_ || !engine_) return false;
    const Input& in = Input::instance();
    if (in.touchCount() > 0) return false;
    for (int b = 0; b < 3; ++b)
        if (in.mouseButton(b)) return false;
    if (engine_->frameDemand().everyFrame) return false;
    return HostBridge::current().secondsUntilDue() > 0;
}

double SdlApp::dueAt() const {
    double due = engine_->frameDemand().dueAt;
    double host = HostBridge::current().secondsUntilDue();
    if (std::isfinite(host)) due = std::min(due, clock_->now() + host);
    return due;
}

bool SdlApp::rest(double period) {
    const double now = clock_->now();
    // Not past the next due work, not longer than the longest rest, and not before the next
    // frame would come anyway.
    double wakeAt = std::min(dueAt(), now + options_.maxRestSeconds);
    // A run of so many frames ends on time.
    if (options_.maxFrames > 0)
        wakeAt = std::min(wakeAt, lastFrame_ + (options_.maxFrames - frames_) * period);
    wakeAt = std::max(wakeAt, lastFrame_ + period);
    const int ms = static_cast<int>(std::ceil((wakeAt - now) * 1000));
    if (ms > 0) {
        ++stats_.sleeps;
        SDL_WaitEventTimeout(nullptr, ms);
    }
    // Woken early by an event: frames keep their rate, so it waits for the next one's time.
    const double next = lastFrame_ + period;
    if (clock_->now() < next)
        std::this_thread::sleep_for(std::chrono::duration<double>(next - clock_->now()));
    // The frames the sleep went past, each of one frame's length; the frame that follows
    // (frame()) takes the events and is drawn.
    int owed = static_cast<int>(std::floor((clock_->now() - lastFrame_) / period)) - 1;
    if (options_.maxFrames > 0) owed = std::min(owed, options_.maxFrames - frames_ - 1);
    for (int k = 0; k < owed; ++k) {
        lastFrame_ += period;
        ++stats_.caughtUp;
        if (!step(static_cast<float>(period))) return false;
        Input::instance().beginFrame();
    }
    return true;
}

int SdlApp::run() {
    if (!window_ && !open()) return 0;
#ifdef __EMSCRIPTEN__
    // The browser paces the loop: one pass per animation frame. This call does not return: it
    // unwinds the caller's stack, where this object may live, so the loop runs on a copy on the
    // heap that lives as long as the page.
    auto* live = new SdlApp(std::move(*this));
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* app = static_cast<SdlApp*>(self);
            bool more = app->frame();
            web::WebPage::frameDone(app->frames_);
            if (!more || (app->options_.maxFrames > 0 && app->frames_ >= app->options_.maxFrames)) {
                Log::info("The game loop has stopped after " + std::to_string(app->frames_) +
                          " frames");
                emscripten_cancel_main_loop();
            }
        },
        live, 0, 1);
#endif
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now();
    while (frame()) {
        if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) break;
        if (paused_) {
            SDL_WaitEventTimeout(nullptr, 100);
            deadline = Clock::now();
            continue;
        }
        int fps = engine_->time().targetFrameRate;
        if (fps <= 0) fps = options_.defaultFrameRate > 0 ? options_.defaultFrameRate : 60;
        if (atRest()) {
            if (!rest(1.0 / fps)) break;
            deadline = Clock::now();
            continue;
        }
        deadline +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto now = Clock::now();
        // A frame that overran by more than a frame starts a new schedule instead of racing.
        if (deadline < now - std::chrono::milliseconds(1000 / fps)) deadline = now;
        std::this_thread::sleep_until(deadline);
    }
    return frames_;
}

}  // namespace eng
