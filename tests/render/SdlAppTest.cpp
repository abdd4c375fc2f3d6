#include <SDL.h>
#include <gtest/gtest.h>
// GCC names the address sanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TANGRAM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TANGRAM_LEAK_CHECKED 1
#endif
#endif
#ifdef TANGRAM_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/HttpService.h"
#include "engine/platform/sdl/SdlApp.h"

namespace rendertest {
namespace {

// Records the application reports it receives.
class LifecycleProbe : public eng::Component {
public:
    std::vector<bool> pauses, focuses;
    std::vector<eng::TouchPhase> phases;  // of the first touch, each frame there was one
    int updates = 0;
    void update() override {
        ++updates;
        if (eng::Input::instance().touchCount() > 0)
            phases.push_back(eng::Input::instance().getTouch(0).phase);
    }
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    void onApplicationFocus(bool focused) override { focuses.push_back(focused); }
};

class DesktopLoop : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        eng::Instances::resetAll();  // a fresh HTTP client: the last app shut its own down
        eng::SdlAppOptions o;
        o.sound = false;
        o.maxFrames = 5;
        app_ = std::make_unique<eng::SdlApp>(o);
        ASSERT_TRUE(app_->open());
        probe_ = &app_->engine().createObject("Probe").addComponent<LifecycleProbe>();
    }
    void TearDown() override {
        app_.reset();
        eng::Instances::resetAll();
        eng::Screen::set(750, 1334);
    }
    void pushWindowEvent(uint8_t which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        e.window.windowID = SDL_GetWindowID(app_->window().window());
        SDL_PushEvent(&e);
    }

    std::unique_ptr<eng::SdlApp> app_;
    LifecycleProbe* probe_ = nullptr;
};

#ifdef TANGRAM_LEAK_CHECKED
struct LeakCheckPause {
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
};
#else
struct LeakCheckPause {};
#endif

// A display that cannot be reached gives no window (the program then runs headless), even
// where SDL would fall back to a driver that shows nothing.
TEST(DesktopWindow, IsRefusedWithoutAReachableDisplay) {
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    std::vector<Saved> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? v : "", v != nullptr});
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":987", 1);
    {
        // Every video driver SDL tries loads its system libraries (X11, Wayland, DRM with
        // Mesa's EGL) and closes them again; what they keep from the attempt is theirs, and
        // once unloaded the leak checker can no longer tell whose it was.
        [[maybe_unused]] LeakCheckPause pause;
        eng::SdlAppOptions o;
        o.sound = false;
        eng::SdlApp app(o);
        EXPECT_FALSE(app.open());
        EXPECT_FALSE(app.isOpen());
    }
    for (const Saved& s : saved) {
        if (s.had)
            setenv(s.name, s.value.c_str(), 1);
        else
            unsetenv(s.name);
    }
    eng::Instances::resetAll();
}

TEST_F(DesktopLoop, ScreenIsTheDrawableSize) {
    EXPECT_EQ(eng::Screen::width(), app_->window().width());
    EXPECT_EQ(eng::Screen::height(), app_->window().height());
    EXPECT_GT(eng::Screen::height(), eng::Screen::width());
}

TEST_F(DesktopLoop, RunsTheFramesAskedFor) {
    EXPECT_EQ(app_->run(), 5);
    EXPECT_EQ(app_->engine().time().frameCount, 5);
    EXPECT_EQ(probe_->updates, 5);
}

TEST_F(DesktopLoop, QuitEndsTheLoop) {
    for (bool viaEngine : {false, true}) {
        SCOPED_TRACE(viaEngine ? "engine quit" : "window closed");
        ASSERT_TRUE(app_->frame());
        if (viaEngine) {
            app_->engine().requestQuit();
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        EXPECT_FALSE(app_->frame());
        app_.reset();
        SetUp();
    }
}

TEST_F(DesktopLoop, MinimisingPausesAndRestoringResumes) {
    ASSERT_TRUE(app_->frame());
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(app_->frame());
    EXPECT_TRUE(app_->paused());
    EXPECT_EQ(probe_->pauses, std::vector<bool>{true});
    long frames = app_->engine().time().frameCount;
    ASSERT_TRUE(app_->frame());
    EXPECT_EQ(app_->engine().time().frameCount, frames);  // nothing runs while hidden
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(app_->frame());
    EXPECT_FALSE(app_->paused());
    EXPECT_EQ(probe_->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(app_->engine().time().frameCount, frames + 1);
}

TEST_F(DesktopLoop, FocusChangesAreReported) {
    ASSERT_TRUE(app_->frame());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(app_->frame());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(app_->frame());
    EXPECT_EQ(probe_->focuses, (std::vector<bool>{false, true}));
    EXPECT_TRUE(probe_->pauses.empty());
}

// Autoplay injects touches between frames; each must reach the next frame as it happened.
TEST_F(DesktopLoop, TouchesInjectedBetweenFramesReachTheNextFrame) {
    ASSERT_TRUE(app_->frame());
    eng::Input::instance().touchDown(0, {10, 10});
    ASSERT_TRUE(app_->frame());
    ASSERT_TRUE(app_->frame());
    eng::Input::instance().touchUp(0, {10, 10});
    ASSERT_TRUE(app_->frame());
    EXPECT_EQ(probe_->phases,
              (std::vector<eng::TouchPhase>{eng::TouchPhase::Began, eng::TouchPhase::Stationary,
                                            eng::TouchPhase::Ended}));
    eng::Input::instance().reset();
}

TEST_F(DesktopLoop, PumpsTheHttpClientEveryFrame) {
    bool answered = false;
    eng::HttpRequest r;
    r.url = "http://127.0.0.1:1/";
    r.connectTimeoutMs = 2000;
    eng::HttpService::client().get(r, [&](const eng::HttpResponse& res) {
        answered = true;
        EXPECT_FALSE(res.ok);
    });
    for (int i = 0; i < 600 && !answered; ++i) {
        eng::HttpService::waitReady(std::chrono::milliseconds(10));
        ASSERT_TRUE(app_->frame());
    }
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace rendertest
