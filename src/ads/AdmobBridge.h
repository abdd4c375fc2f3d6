/*
 * Ties the shared NetworkBridge calls to the Admob index: actions go out through send and
 * readiness questions through ask.
 */
#pragma once
// Admob (index 1): interstitial and video through the host; no banner here.
#include "ads/NetworkBridge.h"

namespace VornikLib {

class AdmobBridge : public NetworkBridge {
public:
    AdmobBridge() : NetworkBridge(AD_ADMOB) {}
    static AdmobBridge& instance();

    void Init() { send("initAds"); }
    bool InterReady() { return ask("isInterReady"); }
    void InterShow() { send("showInter"); }
    void InterPreLoad() { send("loadInter"); }
    bool VideoReady() { return ask("isVideoReady"); }
    void ShowVideo() { send("showVideo"); }
    void VideoPreLoad() { send("loadVideo"); }
    // Constant false, so a caller that checks readiness first never goes on to ShowBanner, which
    // does nothing.
    bool BannerReady() { return false; }
    void ShowBanner(int32_t, float) {}
    void RemoveBanner() {}
    void BannerPreLoad() {}
};

}  // namespace VornikLib
