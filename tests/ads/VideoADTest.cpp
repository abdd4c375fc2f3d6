/*
 * Drives VideoAD against a recording host. ShowADVideo sends the request out, and the tests then
 * play the host's part by firing onVideoRewarded or onVideoFailed and counting which registered
 * handler runs. Handlers are set through static calls on the class, so the tests rely on none
 * being left over from an earlier test. Time moves forward through loop->frames.
 */
#include "AdsFixture.h"
#include "ads/VideoAD.h"
#include "config/Configuration.h"
#include "engine/core/Log.h"

namespace ads_test {
namespace {

using namespace VornikLib;

class VideoADTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        video = &spawn<VideoAD>("VideoAD");
        eng::GameObject& overlay = engine().createObject("Loading");
        // The overlay starts hidden, so LoadingShown() turning true can be put down to
        // ShowADVideo.
        overlay.setActive(false);
        video->Loading = overlay.handle();
        loop->frame();
    }
    void rewarded() { host->fire("onVideoRewarded", {int32_t{0}, std::string("watched")}); }
    VideoAD* video = nullptr;
};

TEST_F(VideoADTest, ShowReportsRestartsPacingAndAsksTheHost) {
    // The channel has to be set before the show, because it becomes the start of the ad_name in
    // the show_video event.
    setChannel("oppo");
    video->ShowADVideo("Reward hit");
    EXPECT_TRUE(video->LoadingShown());
    EXPECT_EQ(indices("showVideo"), std::vector<int64_t>{0});
    auto shows = tracked("show_video");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].at("ad_name"), "oppo" + Configuration::APP_VERSION + "_3");
    auto positions = tracked("RewardedAdsPos");
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].at("Position"), "Reward hit");
    EXPECT_EQ(video->currVideoName, "0");
}

TEST_F(VideoADTest, OverlayHidesAfterTenSecondsWithoutAnyReport) {
    video->ShowADVideo("reward skip");
    // At 60 frames a second, 595 frames are about 9.92 s, just short of the limit; the next 10
    // bring the total to 605, about 10.08 s, just past it.
    loop->frames(595);
    EXPECT_TRUE(video->LoadingShown());
    loop->frames(10);
    EXPECT_FALSE(video->LoadingShown());
}

TEST_F(VideoADTest, RewardRunsTheRegisteredHandlerForEveryReport) {
    int hints = 0;
    VideoAD::SetRewardCallback([&] { ++hints; });
    video->ShowADVideo("Reward hit");
    rewarded();
    EXPECT_FALSE(video->LoadingShown());
    rewarded();  // a handler stays registered until replaced
    EXPECT_EQ(hints, 2);
}

TEST_F(VideoADTest, RewardWithoutAHandlerGrantsNothing) {
    eng::LogCapture log;
    rewarded();
    EXPECT_TRUE(log.contains("The ad was successfully shown."));
    EXPECT_TRUE(log.contains("--reward callback null "));
}

TEST_F(VideoADTest, ReliveTypeRunsOnlyTheReliveHandler) {
    int reward = 0, relive = 0;
    VideoAD::SetRewardCallback([&] { ++reward; });
    // callbackType picks the handler. The reward handler stays registered, so a zero count shows
    // that a missing relive handler does not fall back to it.
    video->callbackType = ReliveCallBack;
    eng::LogCapture log;
    rewarded();
    EXPECT_EQ(reward, 0);
    EXPECT_TRUE(log.contains("--rewardlive callback null "));
    VideoAD::SetReliveCallback([&] { ++relive; });
    rewarded();
    EXPECT_EQ(relive, 1);
    EXPECT_EQ(reward, 0);
}

TEST_F(VideoADTest, FailureRunsOnlyTheFailureHandlerAndKeepsTheOverlay) {
    int reward = 0, failed = 0;
    VideoAD::SetRewardCallback([&] { ++reward; });
    video->ShowADVideo("Reward hit");
    // A report that arrives before a handler exists is dropped, not replayed later, which is why
    // failed ends at 1 after two reports.
    host->fire("onVideoFailed", {int32_t{0}, std::string("no fill")});  // no handler yet
    VideoAD::SetFailCallback([&] { ++failed; });
    host->fire("onVideoFailed", {int32_t{0}, std::string("no fill")});
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(reward, 0);
    EXPECT_TRUE(video->LoadingShown());
}

TEST_F(VideoADTest, HostCallbackIsRegisteredOncePerProcess) {
    EXPECT_TRUE(host->hasListener());
    auto other = std::make_shared<eng::RecordingHost>();
    // With the host swapped, a second registration would show up on the new one. The second
    // component adds none, yet instance() moves on to it.
    eng::HostBridge::setCurrent(other);
    spawn<VideoAD>("SecondVideoAD");
    EXPECT_FALSE(other->hasListener());
    EXPECT_EQ(VideoAD::instance()->gameObject().name, "SecondVideoAD");
}

TEST_F(VideoADTest, ReadinessAndPreloadsUseIndexZero) {
    setReady("isVideoReady", true);
    EXPECT_TRUE(VideoAD::IsRewardVideoReady(AD_VUNGLE));
    eng::LogCapture log;
    VideoAD::PreLoadVideo();
    VideoAD::PreLoadVideo(AD_ADMOB);
    // Both preloads reach the host with index 0, but just one of the two calls logs this line.
    EXPECT_EQ(log.count("--start preload video"), 1);
    EXPECT_EQ(indices("loadVideo"), (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(indices("isVideoReady"), std::vector<int64_t>{0});
}

}  // namespace
}  // namespace ads_test
