#pragma once
// The host's reports, one handler per report name ("onInterClosed", "onPolicyAgree", ...). They
// feed the advert-on-screen lock, the start and finish handlers, the rewarded-video outcome,
// the refill after each close, the consent and splash flow and the play-time monitor.
#include <cstdint>
#include <string>

#include "engine/host/HostBridge.h"

namespace VornikLib {

class AndroidPluginCallback {
public:
    static AndroidPluginCallback& instance();

    // Makes this object the host's listener.
    void Register(eng::HostBridge& host);
    // Runs the handler named by the report; an unknown name is logged and ignored.
    void Dispatch(const eng::HostCallback& report);

    void onInterOpened(int32_t index, const std::string& msg);
    void onVideoOpened(int32_t index, const std::string& msg);
    void onInterClosed(int32_t index, const std::string& msg);
    void onVideoClosed(int32_t index, const std::string& msg);
    void onVideoRewarded(int32_t index, const std::string& msg);
    void onVideoFailed(int32_t index, const std::string& msg);
    void onInterFailed(int32_t index, const std::string& msg);
    void onInterLoaded(int32_t index, const std::string& msg);
    void onVideoLoaded(int32_t index, const std::string& msg);
    void onBannerLoaded(int32_t index, const std::string& msg);
    void onPolicyAgree();
    void onSplashAdComplete();
    void onPermissionsChecked();
    void onUserVerified(int32_t state);
    void trackEventTrack(const std::string& eventId, const std::string& paramName,
                         const std::string& content);

    static void InitAds();
};

}  // namespace VornikLib
