/*
 * Counts frames as fixed time steps and, once P1Timer reaches its period, asks for whichever of
 * the interstitial and the rewarded video is not ready. The timers belong to the component, while
 * the periods and request counters sit in process-wide State and so outlast it.
 */
#include "ads/AdRequestTimer.h"

#include "ads/AdBridge.h"
#include "ads/AdsManager.h"
#include "ads/VideoAD.h"
#include "config/Configuration.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"

namespace VornikLib {

AdRequestTimer::State& AdRequestTimer::state() { return eng::ProcessInstance<State>::get(); }

AdRequestTimer* AdRequestTimer::instance() {
    return eng::SingleInstance<AdRequestTimer>::instance();
}

void AdRequestTimer::awake() { eng::SingleInstance<AdRequestTimer>::claim(*this); }

void AdRequestTimer::update() {
    int fps = eng::Time::targetFrameRate();
    // A frame counts as 1/fps seconds however long it took; a rate of 0 or below is taken as 60.
    float step = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    P1Timer += step;
    P2Timer += step;
    P3Timer += step;
    P4Timer += step;
    OtherTimer += step;
    // Float sums of 1/60 drift by a little; half a step of slack keeps the pass on its frame.
    if (P1Timer + step * 0.5f >= static_cast<float>(state().adP1CheckTime)) {
        P1Timer = 0;
        AdRequest();
        AdBannerRequest();
    }
}

bool AdRequestTimer::TakeHuaweiRequest(int32_t& counter) {
    if (counter >= Configuration::instance().HuaweiAdsReqTimes) return false;
    ++counter;
    return true;
}

void AdRequestTimer::AdRequest(const std::string&) {
    bool huawei = AdBridge::instance().GetChannel() == "huawei";
    State& s = state();
    AdsManager& ads = AdsManager::instance();
    if (!ads.IsInterReady()) {
        // The short circuit matters: other channels never touch the counter, and "huawei" spends a
        // request only when an interstitial is really needed.
        if (!huawei || TakeHuaweiRequest(s.huaweiInterReq)) ads.PreLoadInter(AD_NONE);
    }
    if (VideoAD::VideoReady()) return;
    if (huawei && !TakeHuaweiRequest(s.huaweiVideoReq)) return;
    VideoAD::PreLoadVideo(AD_NONE);
}

void AdRequestTimer::ReseTimerHalfTime(int32_t group) {
    State& s = state();
    float* timer = nullptr;
    int32_t period = 0;
    switch (group) {
        case 1:
            timer = &P1Timer;
            period = s.adP1CheckTime;
            break;
        case 2:
            timer = &P2Timer;
            period = s.adP2CheckTime;
            break;
        case 3:
            timer = &P3Timer;
            period = s.adP3CheckTime;
            break;
        case 4:
            timer = &P4Timer;
            period = s.adP4CheckTime;
            break;
        default:
            return;
    }
    // Integer division rounds down before the cast: a period of 45 gives 22. A timer at 30 drops
    // to 22, while one at 10 is left alone, so this call can only delay a pass.
    float half = static_cast<float>(period / 2);
    if (*timer <= half) return;
    *timer = half;
    eng::Log::info("--reset ad timer " + std::to_string(group));
}

}  // namespace VornikLib
