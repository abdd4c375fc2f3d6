/*
 * Forwards banner, feed, interstitial, video and tracking requests to the host by method name,
 * through the local call helper. Banner and feed each remember their first show, because the host
 * takes one method to create them and another to bring them back; the other requests keep no state
 * here.
 */
#include "ads/RodadSetup.h"

#include "ads/InterTiming.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace VornikLib {

namespace {
eng::HostValue call(const char* method, const eng::HostArgs& args = {}) {
    return eng::HostBridge::current().call(method, args);
}
}  // namespace

RodadSetup& RodadSetup::instance() { return eng::ProcessInstance<RodadSetup>::get(); }

void RodadSetup::ShowBanner() {
    eng::Log::info("--show banner");
    if (!isBannerShowed) {
        // Hiding does not clear this flag, so show, hide, show sends showBanner,
        // setBannerInvisibility, setBannerVisibility.
        isBannerShowed = true;
        call("showBanner");
    } else {
        call("setBannerVisibility");
    }
}

void RodadSetup::HiddenBanner() {
    eng::Log::info("--hide banner");
    call("setBannerInvisibility");
}

void RodadSetup::ShowFeedAd() {
    eng::Log::info("--show feed");
    // Sits ahead of the branch, so a repeated show resets InterTiming's saved time just as the
    // first one does.
    InterTiming::ResetSaveTime();
    if (!isFeedShowed) {
        isFeedShowed = true;
        call("showFeedAd");
    } else {
        call("setFeedVisibility");
    }
}

void RodadSetup::HiddenFeedAd() {
    eng::Log::info("--hide feed");
    call("setFeedInvisibility");
}

bool RodadSetup::IsInterReady() { return eng::hostBool(call("isInsertReady")); }
void RodadSetup::PreloadInter() { call("insertPreload"); }
void RodadSetup::ShowInter() { call("showInsert"); }
bool RodadSetup::IsVideoReady() { return eng::hostBool(call("isVideoReady")); }
void RodadSetup::PreloadVideo() { call("videoPreload"); }
void RodadSetup::ShowVideo() { call("showVideo"); }

void RodadSetup::TrackEvent(const std::string& eventId, const std::string& label) {
    call("uMengEventTrack", {eventId, label});
}

void RodadSetup::InitUCSDK() { call("InitUCGameSdk"); }

}  // namespace VornikLib
