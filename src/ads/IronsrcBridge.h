/*
 * Sends Ironsource calls to the host as method names, checking the enable flag on each call except
 * Init, which is sent regardless. While the flag is off, readiness is false without asking the
 * host, and shows, loads and banner removal are dropped silently.
 */
#pragma once
// Ironsource (index 4): interstitial, video (no video load) and banner through the host while
// enabled.
#include "ads/NetworkBridge.h"

namespace VornikLib {

class IronsrcBridge : public NetworkBridge {
public:
    IronsrcBridge() : NetworkBridge(AD_IRONSRC) {}
    static IronsrcBridge& instance();

    bool Disable() const { return flagOff(); }
    void Init() { send("initAds"); }
    bool InterReady() { return !Disable() && ask("isInterReady"); }
    void InterShow() { sendIfEnabled("showInter"); }
    void InterPreLoad() { sendIfEnabled("loadInter"); }
    bool VideoReady() { return !Disable() && ask("isVideoReady"); }
    void ShowVideo() { sendIfEnabled("showVideo"); }
    void VideoPreLoad() {}
    bool BannerReady() { return !Disable() && ask("isBannerReady"); }
    // Both arguments are ignored; the message carries only the method name.
    void ShowBanner(int32_t, float) { sendIfEnabled("showBanner"); }
    void RemoveBanner() { sendIfEnabled("removeBanner"); }
    void BannerPreLoad() { sendIfEnabled("loadBanner"); }

private:
    // The single gate for show, load and remove messages; a new one should go through it to
    // respect the flag.
    void sendIfEnabled(const char* method) {
        if (!Disable()) send(method);
    }
};

}  // namespace VornikLib
