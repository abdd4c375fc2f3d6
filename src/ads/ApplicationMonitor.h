#pragma once
// The service library's persistent anchor, created in the first scene: it hands the ad unit
// codes to the host, routes the first launch through the splash scene, starts the first ad
// refill once the remote configuration has arrived, keeps the banner on its schedule and
// records what the player was doing when the application goes to the background.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace VornikLib {

using VornikEvent = std::function<void()>;

class ApplicationMonitor : public eng::Component {
public:
    static constexpr float BANNER_FIRST_SHOW = 20;  // seconds after start
    static constexpr float BANNER_SECOND_SHOW = 60;
    static constexpr int BANNER_FRESH_MIN = 180;  // seconds between later refreshes
    static constexpr int BANNER_FRESH_MAX = 299;

    static ApplicationMonitor* instance();

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    // The first ad refill; later calls do nothing.
    static void LoadAds();
    static float IdleTime();
    void SetBGMPause(VornikEvent handler) { bgmPause = std::move(handler); }
    void SetBGMStart(VornikEvent handler) { bgmStart = std::move(handler); }
    void LoadSplashScene();
    void BGMPause();
    void BGMStart();

    bool idleStart = false;
    float bannerAutoFreshTime = 0;
    int32_t bannerNextFreshTime = 180;
    VornikEvent bgmPause;
    VornikEvent bgmStart;

    // Process-wide.
    struct State {
        float screenIdleTime = 0;
        int32_t bannerCheckTwo = 2;
        bool adFirstLoaded = false;
        bool fisrtStart = true;
        bool startUp = false;
    };
    static State& state();

private:
    void trackIdle();
    void bannerSchedule();
};

}  // namespace VornikLib
