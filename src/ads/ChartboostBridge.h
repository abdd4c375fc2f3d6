/*
 * Turns advert calls into named host messages. The enable flag is checked again on each show, load
 * and readiness call, so no state is kept here; a show or load made while disabled is dropped
 * without telling the caller.
 */
#pragma once
// Chartboost (index 2): interstitial and video through the host while enabled; no banner.
#include "ads/NetworkBridge.h"

namespace VornikLib {

class ChartboostBridge : public NetworkBridge {
public:
    ChartboostBridge() : NetworkBridge(AD_CHARTBOOST) {}
    static ChartboostBridge& instance();

    bool Disable() const { return flagOff(); }
    // Sent whatever the enable flag says.
    void Init() { send("initAds"); }
    // The short circuit keeps the host from being asked while the network is disabled.
    bool InterReady() { return !Disable() && ask("isInterReady"); }
    void InterShow() {
        if (!Disable()) send("showInter");
    }
    void InterPreLoad() {
        if (!Disable()) send("loadInter");
    }
    bool VideoReady() { return !Disable() && ask("isVideoReady"); }
    void ShowVideo() {
        if (!Disable()) send("showVideo");
    }
    void VideoPreLoad() {
        if (!Disable()) send("loadVideo");
    }
};

}  // namespace VornikLib
