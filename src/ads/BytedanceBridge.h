#pragma once
// Bytedance (index 8): the bridge exists but serves nothing; no banner.
#include "ads/NetworkBridge.h"

namespace VornikLib {

class BytedanceBridge : public NetworkBridge {
public:
    BytedanceBridge() : NetworkBridge(AD_BYTEDANCE) {}
    static BytedanceBridge& instance();

    bool Disable() const { return flagOff(); }
    void Init() {}
    bool InterReady() { return false; }
    void InterShow() {}
    void InterPreLoad() {}
    bool VideoReady() { return false; }
    void ShowVideo() {}
    void VideoPreLoad() {}
};

}  // namespace VornikLib
