#pragma once
// The periodic refill: every adP1CheckTime seconds (counted in fixed frame steps) it asks for an
// interstitial and a rewarded video when none is loaded. On the "huawei" channel each kind of
// load is capped per cycle; a successful load report resets the count.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace VornikLib {

class AdRequestTimer : public eng::Component {
public:
    static AdRequestTimer* instance();

    void awake() override;
    void update() override;

    void AdRequest(const std::string& groupKey = "");
    void AdBannerRequest() {}
    void AdOthersRequest() {}
    // Pulls group 1..4's timer back to half its period when it is past that half.
    void ReseTimerHalfTime(int32_t group);

    float P1Timer = 0, P2Timer = 0, P3Timer = 0, P4Timer = 0, OtherTimer = 0;

    // Process-wide check times and huawei load counters.
    struct State {
        int32_t adP1CheckTime = 45;
        int32_t adP2CheckTime = 50;
        int32_t adP3CheckTime = 55;
        int32_t adP4CheckTime = 60;
        int32_t adOthersCheckTime = 60;
        int32_t huaweiBannerReq = 0;
        int32_t huaweiInterReq = 0;
        int32_t huaweiVideoReq = 0;
    };
    static State& state();

    // One counted request against the huawei cap; false when the cap is reached.
    static bool TakeHuaweiRequest(int32_t& counter);
};

}  // namespace VornikLib
