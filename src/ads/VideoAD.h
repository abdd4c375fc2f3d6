#pragma once
// The entry point for rewarded videos. A screen asks whether a video is ready, registers its
// reward handler and asks for a show at a named position; the reward is granted only when the
// host reports the video watched. The first VideoAD created hands the host its callback object.
#include <functional>
#include <string>

#include "ads/AdType.h"
#include "engine/core/Handle.h"
#include "widgets/CommonUI.h"

namespace VornikLib {

enum CallbackType : int32_t { RewardCallback = 0, ReliveCallBack = 1 };

class VideoAD : public CommonUI {
public:
    using VideoCallback = std::function<void()>;

    static constexpr float LOADING_GUARD_TIME = 10;  // seconds

    // The most recently created VideoAD; nullptr when none lives.
    static VideoAD* instance();

    void awake() override;
    void start() override;

    static bool VideoReady();
    static bool IsRewardVideoReady(AdType) { return VideoReady(); }
    static void SetRewardCallback(VideoCallback handler);
    static void SetReliveCallback(VideoCallback handler);
    static void SetFailCallback(VideoCallback handler);

    // Shows the loading overlay and asks the host for a video; callers check readiness.
    void ShowADVideo(const std::string& position);
    void CheckAD(const std::string& position);
    // The host reported the video watched / failed.
    static void RewardedVideoCallback();
    static void RewardVideoFail();
    static void PreLoadVideo();
    static void PreLoadVideo(AdType);
    void TrackVideoShow();
    void TrackADFail(const std::string& eventId);

    // Whether the loading overlay is up.
    bool LoadingShown() const;

    CallbackType callbackType = RewardCallback;
    std::string currVideoName;

    // Process-wide.
    struct State {
        VideoCallback rewardCallback;
        VideoCallback reliveCallback;
        VideoCallback failRewardCallback;
        bool callbackSetDone = false;
        eng::Handle<VideoAD> current;
    };
    static State& state();
};

}  // namespace VornikLib
