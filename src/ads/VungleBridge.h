#pragma once
// Vungle (index 5): interstitial and video through the host; no banner.
#include "ads/NetworkBridge.h"

namespace VornikLib {

class VungleBridge : public NetworkBridge {
public:
    VungleBridge() : NetworkBridge(AD_VUNGLE) {}
    static VungleBridge& instance();

    void Init() { send("initAds"); }
    bool InterReady() { return ask("isInterReady"); }
    void InterShow() { send("showInter"); }
    void InterPreLoad() { send("loadInter"); }
    bool VideoReady() { return ask("isVideoReady"); }
    void ShowVideo() { send("showVideo"); }
    void VideoPreLoad() { send("loadVideo"); }
};

}  // namespace VornikLib
