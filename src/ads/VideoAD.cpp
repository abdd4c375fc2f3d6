/*
 * Carries a rewarded video from request to result. ShowADVideo raises the overlay, arms a guard
 * timer and calls CheckAD, which tracks the show and asks AndroidCNAds for the video; the outcome
 * arrives later through the static RewardedVideoCallback or RewardVideoFail. The handlers live in
 * the process-wide State, so they outlast the VideoAD that was current when they were set.
 */
#include "ads/VideoAD.h"

#include "ads/AdBridge.h"
#include "ads/AdLinks.h"
#include "ads/AndroidCNAds.h"
#include "ads/AndroidPluginCallback.h"
#include "ads/InterTiming.h"
#include "config/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "widgets/Timer.h"

namespace VornikLib {

VideoAD::State& VideoAD::state() { return eng::ProcessInstance<State>::get(); }

VideoAD* VideoAD::instance() { return state().current.get(); }

void VideoAD::awake() {
    State& s = state();
    s.current = handle<VideoAD>();
    // Later instances take over current but skip the registration, since the flag belongs to State
    // and not to one VideoAD.
    if (!s.callbackSetDone) {
        AndroidPluginCallback::instance().Register(eng::HostBridge::current());
        s.callbackSetDone = true;
    }
}

void VideoAD::start() { currVideoName = "0"; }

bool VideoAD::VideoReady() { return AndroidCNAds::instance().VideoReady(); }

void VideoAD::SetRewardCallback(VideoCallback handler) {
    eng::Log::info("--set reward callback");
    state().rewardCallback = std::move(handler);
}

void VideoAD::SetReliveCallback(VideoCallback handler) {
    state().reliveCallback = std::move(handler);
}

void VideoAD::SetFailCallback(VideoCallback handler) {
    state().failRewardCallback = std::move(handler);
}

bool VideoAD::LoadingShown() const {
    eng::GameObject* o = Loading.get();
    return o && o->activeSelf();
}

void VideoAD::ShowADVideo(const std::string& position) {
    LoadingActive();
    eng::Handle<eng::GameObject> overlay = Loading;
    // The lambda captures the overlay's handle and not this, so it still works if the VideoAD or
    // the overlay is destroyed before the 10 seconds end.
    Timer::createTimer("Wait10SecondFinishedTimer").startTiming(LOADING_GUARD_TIME, [overlay] {
        if (eng::GameObject* o = overlay.get(); o && o->activeSelf()) o->setActive(false);
    });
    CheckAD(position);
}

void VideoAD::CheckAD(const std::string& position) {
    TrackVideoShow();
    InterTiming::ResetSaveTime();
    AdLinks::Track("RewardedAdsPos", "Position", position);
    AndroidCNAds::instance().ShowVideo();
}

void VideoAD::TrackVideoShow() {
    // The parts are joined without a separator: channel "ch" and version "1.0" give "ch1.0_3".
    AdLinks::Track("show_video", "ad_name",
                   AdBridge::instance().GetChannel() + Configuration::APP_VERSION + "_3");
}

void VideoAD::TrackADFail(const std::string& eventId) { AdLinks::Track(eventId); }

void VideoAD::RewardedVideoCallback() {
    eng::Log::info("The ad was successfully shown.");
    State& s = state();
    VideoAD* self = instance();
    // With no live VideoAD the result counts as an ordinary reward, so the reward handler can run
    // after its screen is gone.
    CallbackType type = self ? self->callbackType : RewardCallback;
    if (type == ReliveCallBack) {
        if (!s.reliveCallback) {
            eng::Log::info("--rewardlive callback null ");
            return;
        }
        if (self) self->LoadingInactive();
        VideoCallback relive = s.reliveCallback;
        relive();
        return;
    }
    if (self) self->LoadingInactive();
    if (!s.rewardCallback) {
        eng::Log::info("--reward callback null ");
        return;
    }
    eng::Log::info("--exe reward callback");
    // A copy: the handler may register the next one while it runs.
    VideoCallback reward = s.rewardCallback;
    // The stored handler is not cleared, so the next watched video runs it again unless another
    // has been set.
    reward();
}

void VideoAD::RewardVideoFail() {
    // The handler is copied before the call, so it may replace failRewardCallback while it runs;
    // an empty one is skipped.
    if (auto fail = state().failRewardCallback) fail();
}

void VideoAD::PreLoadVideo() {
    eng::Log::info("--start preload video");
    AndroidCNAds::instance().VideoPreLoad();
}

void VideoAD::PreLoadVideo(AdType) { AndroidCNAds::instance().VideoPreLoad(); }

}  // namespace VornikLib
