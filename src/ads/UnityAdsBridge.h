#pragma once
// Unity Ads (index 6): only a log line when started while enabled; nothing is ever served.
#include <string>

#include "ads/NetworkBridge.h"

namespace VornikLib {

class UnityAdsBridge : public NetworkBridge {
public:
    static inline const std::string RewardedZoneId = "rewardedVideo";

    UnityAdsBridge() : NetworkBridge(AD_UNITY) {}
    static UnityAdsBridge& instance();

    bool Disable() const { return flagOff(); }
    void Init();
    bool InterReady() { return false; }
    void InterShow() {}
    void InterPreLoad() {}
    bool VideoReady() { return false; }
    void ShowVideo() {}
    void VideoPreLoad() {}
    bool BannerReady() { return false; }
    void ShowBanner(int32_t, float) {}
    void RemoveBanner() {}
    void BannerPreLoad() {}
};

}  // namespace VornikLib
