/*
 * Does the launch work in awake, then on each frame measures how long the screen has gone
 * untouched and moves the banner through its early shows and later refreshes. The one-shot flags,
 * the banner stage and the idle time sit in a process-wide State, while the banner clock and the
 * music handlers belong to the component. Pause events go to AppPauseHandler, which saves the
 * scene on leaving and is called again on return.
 */
#include "ads/ApplicationMonitor.h"

#include "ads/AdBridge.h"
#include "ads/AdRequestTimer.h"
#include "ads/AdUnitCode.h"
#include "ads/AdsManager.h"
#include "ads/AppPauseHandler.h"
#include "config/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "services/Common.h"
#include "services/GameLink.h"

namespace VornikLib {

ApplicationMonitor::State& ApplicationMonitor::state() {
    return eng::ProcessInstance<State>::get();
}

ApplicationMonitor* ApplicationMonitor::instance() {
    return eng::SingleInstance<ApplicationMonitor>::instance();
}

void ApplicationMonitor::awake() {
    // A component that fails the claim leaves here, before it can write the network flags again.
    if (!eng::SingleInstance<ApplicationMonitor>::claim(*this)) return;
    Common::instance();
    AdUnitCode::instance().InitAdUnitCode();
    // The per-network enable defaults of the configuration.
    const auto& defaults = Configuration::instance().adEnableAdnroid;
    // The defaults are indexed without a bounds check, so the list needs an entry for each index
    // below AD_NUM.
    for (int32_t i = 0; i < AD_NUM; ++i)
        AdBridge::instance().SetAdEnable(i, defaults[static_cast<size_t>(i)]);
    State& s = state();
    // The flag is process-wide, so a monitor created later in the same run does not send the
    // player back to the splash scene.
    if (s.fisrtStart) {
        s.fisrtStart = false;
        LoadSplashScene();
    }
}

// Both handlers are overwritten here, so a custom one has to be set after start has run. The
// lambdas capture this and must not be called once the component is gone.
void ApplicationMonitor::start() {
    bgmPause = [this] { BGMPause(); };
    bgmStart = [this] { BGMStart(); };
}

void ApplicationMonitor::LoadSplashScene() { eng::Engine::get().loadScene("splash"); }

// Only the music is paused: the player's stored mute setting is not touched.
void ApplicationMonitor::BGMPause() { GameLink::PauseMusic(); }

void ApplicationMonitor::BGMStart() { GameLink::ResumeMusic(); }

void ApplicationMonitor::LoadAds() {
    State& s = state();
    AdRequestTimer* timer = AdRequestTimer::instance();
    // Without a timer the call returns with the flag still unset, so a later call can make the
    // first request.
    if (s.adFirstLoaded || !timer) return;
    s.adFirstLoaded = true;
    timer->AdRequest();
}

float ApplicationMonitor::IdleTime() { return state().screenIdleTime; }

void ApplicationMonitor::update() {
    trackIdle();
    bannerSchedule();
}

void ApplicationMonitor::trackIdle() {
    State& s = state();
    // idleStart is false until the first release, so time before the first touch is not counted.
    if (idleStart) s.screenIdleTime += eng::Time::unscaledDeltaTime();
    const eng::Input& input = eng::Input::instance();
    bool down = input.mouseButtonDown(0);
    bool up = input.mouseButtonUp(0);
    for (const eng::Touch& t : input.touches()) {
        if (t.phase == eng::TouchPhase::Began) down = true;
        if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) up = true;
    }
    // The press is handled before the release, so a tap that begins and ends within one frame
    // zeroes the time and still starts the count.
    if (down) {
        idleStart = false;
        s.screenIdleTime = 0;
    }
    if (up) idleStart = true;
}

// bannerCheckTwo steps from 2 to 1 after 20 seconds and from 1 to 0 after 60, provided auto show
// is on; at 0 only the periodic refresh below remains.
void ApplicationMonitor::bannerSchedule() {
    State& s = state();
    bool autoShow = AdsManager::bannerAutoShow();
    bannerAutoFreshTime += eng::Time::unscaledDeltaTime();
    if (s.bannerCheckTwo == 2 && autoShow && bannerAutoFreshTime > BANNER_FIRST_SHOW) {
        eng::Log::info("--banner first show");
        AdsManager::instance().ShowADBanner(BOTTOM_Y_0);
        s.bannerCheckTwo = 1;
    }
    if (s.bannerCheckTwo == 1 && autoShow && bannerAutoFreshTime > BANNER_SECOND_SHOW) {
        eng::Log::info("--banner 2nd show");
        AdsManager::instance().ShowADBanner(BOTTOM_Y_0);
        s.bannerCheckTwo = 0;
    }
    // This clock also runs while auto show is off, and the early stages read it too: a stage still
    // pending at a reset waits its full 20 or 60 seconds again.
    if (bannerAutoFreshTime > static_cast<float>(bannerNextFreshTime)) {
        bannerAutoFreshTime = 0;
        bannerNextFreshTime = eng::Random::range(BANNER_FRESH_MIN, BANNER_FRESH_MAX + 1);
        eng::Log::info("--bannerNextFreshTime " + std::to_string(bannerNextFreshTime));
        if (autoShow) {
            eng::Log::info("--banner auto fresh");
            AdsManager::instance().ShowADBanner(BOTTOM_Y_0);
        }
    }
}

void ApplicationMonitor::onApplicationPause(bool paused) {
    AppPauseHandler& pause = AppPauseHandler::instance();
    if (paused) {
        eng::Log::info("--Enter Background");
        pause.SaveBGScene();
        return;
    }
    eng::Log::info("--Enter Foreground");
    pause.BGSceneBack();
    state().startUp = true;
}

}  // namespace VornikLib
