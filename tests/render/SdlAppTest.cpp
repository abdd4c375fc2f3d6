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

#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/core/Tween.h"
#include "engine/host/HostBridge.h"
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
}

// Counts frames as the pacing clocks do (a fixed 1/60 s a frame, whatever their length) and
// notes the real time at which its delayed call runs.
class FrameCounter : public eng::Component {
public:
    int updates = 0;
    double counted = 0;
    double firedAt = -1, routineAt = -1;
    void awake() override {
        registerMethod("Fire", [this] { firedAt = eng::Time::realtimeSinceStartup(); });
        registerMethod("Quit", [] { eng::Engine::get().requestQuit(); });
    }
    void update() override {
        ++updates;
        counted += 1.0 / 60;
    }
    eng::Routine afterRealSeconds(float s) {
        co_await eng::realSeconds(s);
        routineAt = eng::Time::realtimeSinceStartup();
    }
};

// A host with one report of its own due after `due` seconds of its frame steps.
class DueHost : public eng::HostBridge {
public:
    explicit DueHost(double due) : due_(due) {}
    eng::HostValue call(const std::string&, const eng::HostArgs&) override { return {}; }
    void update(float dt) override {
        elapsed_ += dt;
        if (reportedAt < 0 && elapsed_ >= due_) reportedAt = eng::Time::realtimeSinceStartup();
    }
    double secondsUntilDue() const override {
        return reportedAt < 0 ? std::max(0.0, due_ - elapsed_)
                              : std::numeric_limits<double>::infinity();
    }
    double reportedAt = -1;

private:
    double due_;
    double elapsed_ = 0;
};

// The loop at rest: it sleeps and draws nothing new, yet every frame of the second is stepped,
// so a clock that counts frames reads one second.
TEST_F(DesktopLoop, AtRestItSleepsYetStepsEveryFrame) {
    auto& counter = app_->engine().createObject("Counter").addComponent<FrameCounter>();
    app_->setMaxFrames(60);
    EXPECT_EQ(app_->run(), 60);
    EXPECT_EQ(counter.updates, 60);
    EXPECT_NEAR(counter.counted, 1.0, 1e-9);
    EXPECT_EQ(app_->engine().time().frameCount, 60);
    const auto& s = app_->stats();
    EXPECT_LE(s.drawn, 3) << "an unchanged frame is not drawn";
    EXPECT_GE(s.sleeps, 2);
    EXPECT_LE(s.sleeps, 15) << "it sleeps until the next due work, not frame by frame";
    EXPECT_GE(s.caughtUp, 40) << "the frames slept through are stepped on waking";
    // Paced all the same: a second of frames takes a second, neither rushed nor late, so the
    // frame-counting clock keeps to real time.
    EXPECT_GE(app_->engine().time().unscaledTime, 58.0 / 60);
    EXPECT_LT(app_->engine().time().unscaledTime, 1.5);
}

// Asleep for up to five seconds at a time, the loop still wakes for what falls due: a delayed
// call, a routine waiting real seconds, work posted from another thread, the host's own report.
TEST(DesktopLoopRest, WorkFallingDueWakesTheLoopInTime) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::Instances::resetAll();
    eng::SdlAppOptions o;
    o.sound = false;
    o.maxRestSeconds = 5;
    o.maxFrames = 600;
    eng::SdlApp app(o);
    ASSERT_TRUE(app.open());
    auto host = std::make_shared<DueHost>(0.5);
    eng::HostBridge::setCurrent(host);
    auto& counter = app.engine().createObject("Counter").addComponent<FrameCounter>();
    ASSERT_TRUE(app.frame());
    const double start = eng::Time::realtimeSinceStartup();
    counter.invoke("Fire", 0.4f);
    counter.startRoutine(counter.afterRealSeconds(0.7f));
    counter.invoke("Quit", 1.0f);
    double postedRanAt = -1;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        eng::MainThread::post([&] { postedRanAt = eng::Time::realtimeSinceStartup(); });
    });
    app.run();
    poster.join();
    // Late by less than a fraction of the five-second rest, however loaded the machine.
    const double slack = 0.35;
    EXPECT_GE(counter.firedAt - start, 0.4 - 0.02);
    EXPECT_LT(counter.firedAt - start, 0.4 + slack);
    EXPECT_GE(counter.routineAt - start, 0.7);
    EXPECT_LT(counter.routineAt - start, 0.7 + slack);
    EXPECT_GE(postedRanAt - start, 0.25);
    EXPECT_LT(postedRanAt - start, 0.25 + slack);
    EXPECT_GT(host->reportedAt, 0);
    EXPECT_LT(host->reportedAt - start, 0.5 + slack);
    EXPECT_GE(app.stats().sleeps, 3);
    EXPECT_LT(app.frameCount(), 90) << "the call to quit came on time too";
    eng::Instances::resetAll();
    eng::Screen::set(750, 1334);
}

// Work that looks at every frame, and a finger held down, keep the loop stepping and pacing
// frame by frame.
TEST_F(DesktopLoop, RunningWorkAndAHeldFingerKeepEveryFrame) {
    ASSERT_TRUE(app_->frame());
    eng::Tweens::moveLocal(probe_->transform(), {1, 0, 0}, 10);
    app_->setMaxFrames(app_->frameCount() + 20);
    app_->run();
    EXPECT_EQ(app_->stats().sleeps, 0);
    EXPECT_EQ(app_->stats().caughtUp, 0);
    eng::Tweens::killAll(probe_->gameObject());
    eng::Input::instance().touchDown(0, {10, 10});
    app_->setMaxFrames(app_->frameCount() + 20);
    app_->run();
    EXPECT_EQ(app_->stats().sleeps, 0);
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
