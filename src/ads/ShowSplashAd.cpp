/*
 * Registers ShowSplash under its name in awake, then start sizes the square, schedules that name
 * and pauses the music. The music starts again here only on the path that loads scene 0 directly.
 */
#include "ads/ShowSplashAd.h"

#include "ads/AdLinks.h"
#include "ads/ApplicationMonitor.h"
#include "config/TarnConfigRequest.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/host/HostBridge.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/RectTransform.h"

namespace VornikLib {

namespace {
void runBgm(bool start) {
    ApplicationMonitor* m = ApplicationMonitor::instance();
    // A missing monitor or an unset handler drops the request silently.
    if (!m) return;
    VornikEvent& handler = start ? m->bgmStart : m->bgmPause;
    if (handler) handler();
}
}  // namespace

void ShowSplashAd::awake() {
    registerMethod("ShowSplash", [this] { ShowSplash(); });
}

float ShowSplashAd::SplashSize() const {
    // For example, a 1920 by 1080 screen with isLandscape set gives 0.8 * 1080 = 864.
    return LOGO_SCALE *
           static_cast<float>(isLandscape ? eng::Screen::height() : eng::Screen::width());
}

void ShowSplashAd::start() {
    float side = SplashSize();
    eng::ui::RectTransform::of(gameObject()).setSizeDelta({side, side});
    invoke("ShowSplash", SPLASH_DELAY);
    runBgm(false);
}

void ShowSplashAd::ShowSplash() {
    // Only the key's presence counts, not its value. Returning here keeps initChannelSDK from
    // being called while the key is absent.
    if (!eng::PrefStore::instance().hasKey("PolicyDone")) {
        eng::Engine::get().loadScene("policy");
        return;
    }
    eng::HostBridge& host = eng::HostBridge::current();
    host.call("initChannelSDK");
    if (TarnConfigRequest::results().SplashFetch) {
        host.call("showSplashAd");
        return;
    }
    eng::Engine::get().loadScene(0);
    InitAds();
    AdLinks::SetStartUpCountdown(STARTUP_COUNTDOWN);
    runBgm(true);
}

void ShowSplashAd::InitAds() { eng::HostBridge::current().call("initAdsPositions"); }

}  // namespace VornikLib
