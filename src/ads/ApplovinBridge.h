#pragma once
// Applovin (index 3): never ready; a show only takes the advert-on-screen lock.
#include "ads/NetworkBridge.h"

namespace VornikLib {

class ApplovinBridge : public NetworkBridge {
public:
    ApplovinBridge() : NetworkBridge(AD_APPLOVIN) {}
    static ApplovinBridge& instance();

    bool Disable() const { return flagOff(); }
    void Init() {}
    bool InterReady() { return false; }
    void InterShow();
    void InterPreLoad() {}
    bool VideoReady() { return false; }
    void ShowVideo();
    void VideoPreLoad() {}
    bool BannerReady() { return false; }
    void ShowBanner(int32_t, float) {}
    void RemoveBanner() {}
    void BannerPreLoad() {}
};

}  // namespace VornikLib
