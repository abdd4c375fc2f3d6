/*
 * Answers each readiness query with false and leaves the show, load and banner requests empty, so
 * none of them reaches the host; Disable alone consults live state, through the inherited flagOff.
 */
#pragma once
// UPLTV (index 9): the bridge exists but serves nothing.
#include "ads/NetworkBridge.h"

namespace VornikLib {

class UPLTVBridge : public NetworkBridge {
public:
    UPLTVBridge() : NetworkBridge(AD_UPLTV) {}
    static UPLTVBridge& instance();

    bool Disable() const { return flagOff(); }
    void Init() {}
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
