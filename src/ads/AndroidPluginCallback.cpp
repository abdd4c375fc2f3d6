/*
 * Turns the host's named reports into game actions. Register installs a listener that passes each
 * report to Dispatch, which finds the handler by name and unpacks the loosely typed arguments. An
 * advert's opening takes the lock, its close releases it and asks for the next advert, and the
 * reward or failure of a video arrives as a report of its own. The refill after a close depends on
 * the channel and on request counters in AdRequestTimer, which the loaded reports reset.
 */
#include "ads/AndroidPluginCallback.h"

#include "ads/AdBridge.h"
#include "ads/AdLinks.h"
#include "ads/AdRequestTimer.h"
#include "ads/AdsManager.h"
#include "ads/ApplicationMonitor.h"
#include "ads/InterTiming.h"
#include "ads/VideoAD.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "services/SharePlugin.h"

namespace VornikLib {

namespace {

// A missing argument reads as 0, so a short report cannot index past the end. Where 0 has a
// meaning of its own, the caller must check for the argument first, as Dispatch does for
// onUserVerified.
int32_t intArg(const eng::HostArgs& args, size_t i) {
    return i < args.size() ? static_cast<int32_t>(eng::hostInt(args[i])) : 0;
}

std::string stringArg(const eng::HostArgs& args, size_t i) {
    return i < args.size() ? eng::hostString(args[i]) : std::string();
}

// Read again at each close, so the refill follows the channel AdBridge gives at that time.
bool huaweiChannel() { return AdBridge::instance().GetChannel() == "huawei"; }

void loadBootScene() {
    // Reports can be handled with no engine running; the scene load is then skipped and the rest
    // of the handler still runs.
    if (eng::Engine::exists()) eng::Engine::get().loadScene(0);
}

void runBgmStart() {
    // Both the monitor and its bgmStart handler may be absent; either way nothing is run.
    if (ApplicationMonitor* m = ApplicationMonitor::instance(); m && m->bgmStart) m->bgmStart();
}

}  // namespace

AndroidPluginCallback& AndroidPluginCallback::instance() {
    return eng::ProcessInstance<AndroidPluginCallback>::get();
}

void AndroidPluginCallback::Register(eng::HostBridge& host) {
    // The listener captures nothing and looks the instance up for each report.
    host.setListener([](const eng::HostCallback& report) { instance().Dispatch(report); });
}

void AndroidPluginCallback::Dispatch(const eng::HostCallback& r) {
    using Ad = void (AndroidPluginCallback::*)(int32_t, const std::string&);
    // Reports that share the index and message signature. One that comes without arguments still
    // runs its handler, with index 0 and an empty message. A new advert report of this shape needs
    // only a row here; any other shape belongs in the chain below.
    static const std::pair<const char*, Ad> adReports[] = {
        {"onInterOpened", &AndroidPluginCallback::onInterOpened},
        {"onVideoOpened", &AndroidPluginCallback::onVideoOpened},
        {"onInterClosed", &AndroidPluginCallback::onInterClosed},
        {"onVideoClosed", &AndroidPluginCallback::onVideoClosed},
        {"onVideoRewarded", &AndroidPluginCallback::onVideoRewarded},
        {"onVideoFailed", &AndroidPluginCallback::onVideoFailed},
        {"onInterFailed", &AndroidPluginCallback::onInterFailed},
        {"onInterLoaded", &AndroidPluginCallback::onInterLoaded},
        {"onVideoLoaded", &AndroidPluginCallback::onVideoLoaded},
        {"onBannerLoaded", &AndroidPluginCallback::onBannerLoaded},
    };
    for (auto& [name, handler] : adReports)
        if (r.name == name) {
            (this->*handler)(intArg(r.args, 0), stringArg(r.args, 1));
            return;
        }
    if (r.name == "onPolicyAgree")
        onPolicyAgree();
    else if (r.name == "onSplashAdComplete")
        onSplashAdComplete();
    else if (r.name == "onPermissionsChecked")
        onPermissionsChecked();
    else if (r.name == "onUserVerified") {
        // A state that is not a number must not pass for a verified adult (0).
        if (r.args.empty() || (!std::holds_alternative<int32_t>(r.args[0]) &&
                               !std::holds_alternative<int64_t>(r.args[0]))) {
            // Reached with no arguments or with a first one that is not an integer, such as the
            // text "1". Returning here leaves the stored state alone and does not mark the check
            // as done.
            eng::Log::warning("--callback onUserVerified without a state; ignored");
            return;
        }
        onUserVerified(intArg(r.args, 0));
    } else if (r.name == "onShareResult")
        SharePlugin::OnResult(stringArg(r.args, 0));
    else if (r.name == "trackEventTrack")
        trackEventTrack(stringArg(r.args, 0), stringArg(r.args, 1), stringArg(r.args, 2));
    else
        eng::Log::warning("--callback unknown host report " + r.name);
}

void AndroidPluginCallback::onInterOpened(int32_t index, const std::string& msg) {
    eng::Log::info("--callback " + msg);
    // The network index travels on as text, so index 0 arrives as "0".
    InterTiming::OnAdStarted(std::to_string(index));
    AdBridge::instance().LockAding();
}

void AndroidPluginCallback::onVideoOpened(int32_t index, const std::string& msg) {
    eng::Log::info("--callback " + msg);
    InterTiming::OnAdStarted(std::to_string(index));
    AdBridge::instance().LockAding();
}

void AndroidPluginCallback::onInterClosed(int32_t index, const std::string& msg) {
    eng::Log::info("--callback " + msg);
    InterTiming::OnAdFinished(std::to_string(index));
    AdBridge::instance().UnlockAding();
    // Off the huawei channel every close asks for the next interstitial. On it, TakeHuaweiRequest
    // decides from the interstitial counter. The || stops early on other channels, so the counter
    // is not consulted there.
    if (!huaweiChannel() ||
        AdRequestTimer::TakeHuaweiRequest(AdRequestTimer::state().huaweiInterReq))
        AdsManager::instance().PreLoadInter();
}

void AndroidPluginCallback::onVideoClosed(int32_t index, const std::string& msg) {
    eng::Log::info("--callback " + msg);
    InterTiming::OnAdFinished(std::to_string(index));
    AdBridge::instance().UnlockAding();
    if (!huaweiChannel() ||
        AdRequestTimer::TakeHuaweiRequest(AdRequestTimer::state().huaweiVideoReq))
        VideoAD::PreLoadVideo();
    // The preload above is static and needs no object, but the loading display belongs to a
    // VideoAD instance, which may not exist when the close arrives.
    if (VideoAD* video = VideoAD::instance()) video->LoadingInactive();
}

void AndroidPluginCallback::onVideoRewarded(int32_t, const std::string& msg) {
    eng::Log::info("--callback " + msg);
    // The reward hangs on this report alone; closing a video grants nothing by itself.
    VideoAD::RewardedVideoCallback();
}

void AndroidPluginCallback::onVideoFailed(int32_t, const std::string& msg) {
    eng::Log::info("--callback " + msg);
    VideoAD::RewardVideoFail();
}

void AndroidPluginCallback::onInterFailed(int32_t, const std::string& msg) {
    // A failed interstitial is only logged: no reload is asked for and the counter keeps its
    // value.
    eng::Log::info("--callback " + msg);
}

void AndroidPluginCallback::onInterLoaded(int32_t, const std::string&) {
    // Clears the same counter that onInterClosed hands to TakeHuaweiRequest, so counting starts
    // afresh once an advert has arrived. The video and banner handlers do likewise with their own
    // counters.
    AdRequestTimer::state().huaweiInterReq = 0;
}

void AndroidPluginCallback::onVideoLoaded(int32_t, const std::string&) {
    AdRequestTimer::state().huaweiVideoReq = 0;
}

void AndroidPluginCallback::onBannerLoaded(int32_t, const std::string&) {
    AdRequestTimer::state().huaweiBannerReq = 0;
}

void AndroidPluginCallback::onPolicyAgree() {
    eng::Log::info("--callback onPolicyAgree");
    // Consent is stored before anything else, so the boot scene and the channel SDK start with it
    // already readable.
    eng::PrefStore::instance().setInt("PolicyDone", 1);
    loadBootScene();
    runBgmStart();
    eng::HostBridge::current().call("initChannelSDK");
}

void AndroidPluginCallback::onSplashAdComplete() {
    eng::Log::info("--callback onSplashAdComplete");
    loadBootScene();
    // Ad positions are requested here and not in onPolicyAgree, so they wait for the splash advert
    // to finish.
    InitAds();
    AdLinks::SetStartUpCountdown(60);
    runBgmStart();
}

void AndroidPluginCallback::onPermissionsChecked() {
    eng::Log::info("--callback onPermissionsChecked");
    // Sets the same countdown of 60 as the splash handler, but loads no scene and requests no ads.
    AdLinks::SetStartUpCountdown(60);
}

void AndroidPluginCallback::onUserVerified(int32_t state) {
    eng::Log::info("--callback onUserVerified");
    // The state goes in before the check is marked done, so code that waits for the mark finds the
    // new state.
    AdLinks::SetUserVerified(state);
    AdLinks::MarkUserVerifiedChecked();
}

void AndroidPluginCallback::trackEventTrack(const std::string& eventId,
                                            const std::string& paramName,
                                            const std::string& content) {
    eng::Log::info("--callback trackEventTrack");
    AdLinks::Track(eventId, paramName, content);
}

void AndroidPluginCallback::InitAds() { eng::HostBridge::current().call("initAdsPositions"); }

}  // namespace VornikLib
