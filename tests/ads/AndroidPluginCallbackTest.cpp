/*
 * Fires named host reports and checks what each one sets off: the Ading lock, the handlers held by
 * AdsManager, the next load, the video overlay, stored consent and the verification state. Reports
 * reach the callback object only once a VideoAD component has registered it, so the fixture spawns
 * one and runs a frame first. Several effects happen inside the report itself, while scene changes
 * are checked a frame later.
 */
#include "AdsFixture.h"
#include "ads/AdRequestTimer.h"
#include "ads/Ading.h"
#include "ads/AdsManager.h"
#include "ads/AndroidPluginCallback.h"
#include "ads/ApplicationMonitor.h"
#include "ads/VideoAD.h"
#include "config/AntiAddictionMonitor.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"

namespace ads_test {
namespace {

using namespace VornikLib;

class AndroidPluginCallbackTest : public AdsFixture {
protected:
    // The base SetUp comes first because it creates the loop and host that spawning and
    // registration depend on.
    void SetUp() override {
        AdsFixture::SetUp();
        spawn<VideoAD>("VideoAD");  // registers the callback object with the host
        loop->frame();
    }
    // Advert reports carry the network number first and the message second; the message is what
    // the callback logs.
    void report(const std::string& name) { host->fire(name, {int32_t{0}, std::string("msg")}); }
};

TEST_F(AndroidPluginCallbackTest, OpenAndCloseReportsDriveTheLockAndTheHandlers) {
    int started = 0, finished = 0;
    AdsManager::instance().SetAdStarted([&] { ++started; });
    AdsManager::instance().SetAdFinished([&] { ++finished; });
    for (const char* kind : {"Inter", "Video"}) {
        SCOPED_TRACE(kind);
        eng::LogCapture log;
        report(std::string("on") + kind + "Opened");
        EXPECT_TRUE(log.contains("--callback msg"));
        EXPECT_TRUE(Ading::instance().ading);
        report(std::string("on") + kind + "Failed");
        EXPECT_TRUE(Ading::instance().ading);  // a failure does not release it
        report(std::string("on") + kind + "Closed");
        EXPECT_TRUE(Ading::instance().ading);
        // 31 frames are about 0.52 s, just past the half second between the Closed report and the
        // release.
        loop->frames(31);
        EXPECT_FALSE(Ading::instance().ading);
    }
    // One open and one close for each of the two kinds. The Failed report in between must call
    // neither handler.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 2);
}

TEST_F(AndroidPluginCallbackTest, EachCloseLoadsTheNextAdvertOfItsKind) {
    eng::LogCapture log;
    report("onInterClosed");
    report("onVideoClosed");
    // Comparing the whole list also proves that there was exactly one load, so closing a video
    // does not load an interstitial as well.
    EXPECT_EQ(indices("loadInter"), std::vector<int64_t>{0});
    EXPECT_EQ(indices("loadVideo"), std::vector<int64_t>{0});
    EXPECT_TRUE(log.contains("--start preload inter"));
    EXPECT_TRUE(log.contains("--start preload video"));
}

TEST_F(AndroidPluginCallbackTest, HuaweiClosesCountAgainstTheLoadCap) {
    setChannel("huawei");
    // With the counter at 2, the first close raises it to 3 and still loads. The second close
    // finds 3 and loads nothing. A Loaded report puts it back to 0, so the third close loads
    // again, which makes two loads in total.
    AdRequestTimer::state().huaweiInterReq = 2;
    report("onInterClosed");
    EXPECT_EQ(AdRequestTimer::state().huaweiInterReq, 3);
    report("onInterClosed");
    EXPECT_EQ(host->count("loadInter"), 1);
    report("onInterLoaded");
    EXPECT_EQ(AdRequestTimer::state().huaweiInterReq, 0);
    report("onInterClosed");
    EXPECT_EQ(host->count("loadInter"), 2);

    // Videos have a counter of their own. Starting it at 3 blocks the very first close.
    AdRequestTimer::state().huaweiVideoReq = 3;
    report("onVideoClosed");
    EXPECT_EQ(host->count("loadVideo"), 0);
    report("onVideoLoaded");
    report("onBannerLoaded");
    EXPECT_EQ(AdRequestTimer::state().huaweiVideoReq, 0);
}

TEST_F(AndroidPluginCallbackTest, VideoCloseHidesTheOverlay) {
    VideoAD& video = *VideoAD::instance();
    eng::GameObject& overlay = engine().createObject("Loading");
    video.Loading = overlay.handle();
    video.ShowADVideo("Reward hit");
    // Without this check the last expectation would also pass for an overlay that was never shown.
    ASSERT_TRUE(video.LoadingShown());
    report("onVideoClosed");
    EXPECT_FALSE(video.LoadingShown());
}

TEST_F(AndroidPluginCallbackTest, PolicyAgreementIsStoredAndLeadsToTheBootScene) {
    int scenesBuilt = 0;
    engine().registerScene({"boot", 0, [&] { ++scenesBuilt; }});
    int resumed = 0;
    ApplicationMonitor& monitor = spawn<ApplicationMonitor>("ApplicationMonitor");
    monitor.SetBGMStart([&] { ++resumed; });
    // Drops the calls recorded during set-up, so that the counts below belong to the consent
    // report.
    host->clear();
    host->fire("onPolicyAgree");
    EXPECT_EQ(eng::PrefStore::instance().getInt("PolicyDone"), 1);
    EXPECT_EQ(host->count("initChannelSDK"), 1);
    // Consent starts the channel SDK but not the advert positions; those follow the
    // onSplashAdComplete report.
    EXPECT_EQ(host->count("initAdsPositions"), 0);
    EXPECT_EQ(resumed, 1);
    loop->frame();
    EXPECT_EQ(engine().activeSceneIndex(), 0);
    EXPECT_EQ(scenesBuilt, 1);
}

TEST_F(AndroidPluginCallbackTest, SplashAndPermissionReportsSetTheStartUpCountdown) {
    engine().registerScene({"boot", 0, [] {}});
    auto& countdown = AntiAddictionMonitor::shared().realNameVerifiedStartCount;
    host->fire("onSplashAdComplete");
    EXPECT_EQ(host->count("initAdsPositions"), 1);
    EXPECT_EQ(countdown, 60);
    // Moves the countdown away from 60, so that the second report has to set it again by itself.
    countdown = 5;
    host->fire("onPermissionsChecked");
    EXPECT_EQ(countdown, 60);
    loop->frame();
    EXPECT_EQ(engine().activeSceneIndex(), 0);
}

TEST_F(AndroidPluginCallbackTest, VerificationReachesThePlayTimeMonitorOrTheStore) {
    eng::PrefStore& prefs = eng::PrefStore::instance();
    // A count other than zero makes the reset visible: the report that follows must bring
    // CountedMinutes back to 0.
    prefs.setInt(AntiAddictionMonitor::ANTI_COUNT_TIME_SAVE, 30);
    host->fire("onUserVerified", {int32_t{1}});  // no monitor yet: stored for the next one
    EXPECT_EQ(prefs.getInt(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE, -1), 1);
    EXPECT_EQ(AntiAddictionMonitor::CountedMinutes(), 0);
    EXPECT_TRUE(AntiAddictionMonitor::shared().userVerifiedChecked);

    AntiAddictionMonitor& monitor = spawn<AntiAddictionMonitor>("AntiAddictionMonitor");
    loop->frame();
    host->fire("onUserVerified", {int32_t{0}});
    EXPECT_EQ(monitor.userVerified, UserVerifiedStat::AdultAuth);
    // The default of -1 tells a stored 0, the adult state, from a key that was never written.
    EXPECT_EQ(prefs.getInt(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE, -1), 0);
}

TEST_F(AndroidPluginCallbackTest, HostEventsAreReportedAsTheyCame) {
    // The event name comes first, then parameter names and values in turn, here "level" with an
    // empty value.
    host->fire("trackEventTrack", {std::string("level_up"), std::string("level"), std::string("")});
    auto events = tracked("level_up");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("level"), "");  // an empty value is reported, not dropped
}

TEST_F(AndroidPluginCallbackTest, UnknownOrMalformedReportsAreLoggedAndHarmless) {
    eng::LogCapture log;
    host->fire("onSomethingNew", {int32_t{4}});
    EXPECT_TRUE(log.contains("--callback unknown host report onSomethingNew"));
    host->fire("onInterOpened");  // no arguments: network 0, empty message
    EXPECT_TRUE(Ading::instance().ading);
    // A state that is missing, not a number or out of range never passes for a verified adult.
    host->fire("onUserVerified", {std::string("adult")});
    host->fire("onUserVerified");
    host->fire("onUserVerified", {int32_t{7}});
    // One check covers the three reports above: had any of them been stored, the key would exist.
    EXPECT_FALSE(eng::PrefStore::instance().hasKey(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE));
}

}  // namespace
}  // namespace ads_test
