/*
 * Passes interstitial and video calls straight to the host by method name, keeping no state.
 * Unlike the Chartboost and Ironsource bridges, this class consults no enable flag before sending.
 * Banner calls end here: readiness is false and the rest send no message.
 */
#pragma once
// Facebook Audience Network (index 7): interstitial and video through the host; no banner.
#include "ads/NetworkBridge.h"

namespace VornikLib {

class FBAudienceBridge : public NetworkBridge {
public:
    FBAudienceBridge() : NetworkBridge(AD_FACEBOOK) {}
    static FBAudienceBridge& instance();

    void Init() { send("initAds"); }
    bool InterReady() { return ask("isInterReady"); }
    void InterShow() { send("showInter"); }
    void InterPreLoad() { send("loadInter"); }
    bool VideoReady() { return ask("isVideoReady"); }
    void ShowVideo() { send("showVideo"); }
    void VideoPreLoad() { send("loadVideo"); }
    bool BannerReady() { return false; }
    void ShowBanner(int32_t, float) {}
    void RemoveBanner() {}
    void BannerPreLoad() {}
};

}  // namespace VornikLib
