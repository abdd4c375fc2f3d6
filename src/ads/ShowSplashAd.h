#pragma once
// Drives the splash scene: two seconds after it starts, a player who has not accepted the
// privacy policy is sent to the consent scene; otherwise the channel SDK is started and either
// the host's splash advert is shown or the game goes straight on to the boot scene.
#include "engine/core/Component.h"

namespace VornikLib {

class ShowSplashAd : public eng::Component {
public:
    static constexpr float SPLASH_DELAY = 2;       // seconds before the decision
    static constexpr float LOGO_SCALE = 0.8f;      // the splash square, as a share of the screen
    static constexpr int STARTUP_COUNTDOWN = 300;  // frames until the first play-time check

    void awake() override;
    void start() override;

    void ShowSplash();
    static void InitAds();
    // The side of the splash square in pixels.
    float SplashSize() const;

    bool isLandscape = false;
};

}  // namespace VornikLib
