#pragma once
// The in-house competitor network (index 10): serves nothing itself; its per-tier readiness
// queries route the competitor show reports, and no tier is ever ready.
#include <cstdint>

#include "ads/NetworkBridge.h"

namespace VornikLib {

class CompetitorBridge : public NetworkBridge {
public:
    CompetitorBridge() : NetworkBridge(AD_COMPETITOR) {}
    static CompetitorBridge& instance();

    void Init() {}
    bool InterReady() { return false; }
    void InterShow() {}
    void InterPreLoad() {}
    bool VideoReady() { return false; }
    void ShowVideo() {}
    void VideoPreLoad() {}

    bool FBInterReady(int32_t) { return false; }
    bool FBVideoReady(int32_t) { return false; }
    bool AdmobInterReady(int32_t) { return false; }
    bool AdmobVideoReady(int32_t) { return false; }
    bool IronInterReady(int32_t) { return false; }
    bool IronVideoReady(int32_t) { return false; }
};

}  // namespace VornikLib
