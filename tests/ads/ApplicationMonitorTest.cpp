/*
 * Tests the persistent ApplicationMonitor: the codes it hands to the host, the first launch
 * through the splash scene, the banner schedule, the pause screen after a background spell, the
 * first refill and idle time. The last tests add ShowSplashAd, which chooses between the consent
 * scene, a splash advert and the boot scene. Time moves only with loop frames of 1/60 s, so a
 * number of frames stands for a duration. ApplicationMonitorTest runs the start-up in SetUp, while
 * FreshMonitorTest leaves the spawning to the test.
 */
#include "AdsFixture.h"
#include "ads/AdBridge.h"
#include "ads/AdRequestTimer.h"
#include "ads/Ading.h"
#include "ads/AdsManager.h"
#include "ads/AppPauseHandler.h"
#include "ads/ApplicationMonitor.h"
#include "ads/ShowSplashAd.h"
#include "config/AntiAddictionMonitor.h"
#include "config/Configuration.h"
#include "config/TarnConfigRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/io/PrefStore.h"

namespace ads_test {
namespace {

using namespace VornikLib;

class ApplicationMonitorTest : public AdsFixture {
protected:
    // The scenes are registered before the monitor is spawned, because its first start already
    // loads "splash".
    void SetUp() override {
        AdsFixture::SetUp();
        engine().registerScene({"boot", 0, [] {}});
        engine().registerScene({"splash", 2, [] {}});
        engine().registerScene({"policy", 3, [] {}});
        monitor = &spawn<ApplicationMonitor>("ApplicationMonitor");
        loop->frame();
    }
    ApplicationMonitor* monitor = nullptr;
};

TEST_F(ApplicationMonitorTest, StartUpHandsOverCodesAndRoutesTheFirstLaunchThroughSplash) {
    std::vector<std::string> order;
    for (const auto& c : host->calls()) order.push_back(c.method);
    // Comparing the full list fixes the order and also shows that start-up makes no other host
    // call.
    EXPECT_EQ(order, (std::vector<std::string>{"setChartboost", "setVungle", "setAdmob",
                                               "setFacebook", "setIron"}));
    EXPECT_EQ(engine().activeSceneName(), "splash");
    EXPECT_FALSE(ApplicationMonitor::state().fisrtStart);

    // A newcomer removes itself; the survivor keeps its place across scene loads.
    spawn<ApplicationMonitor>("Another");
    // The first-launch flag is cleared by now, so loading "boot" must not lead back to the splash
    // scene.
    engine().loadScene("boot");
    loop->frames(2);
    EXPECT_EQ(ApplicationMonitor::instance(), monitor);
    EXPECT_EQ(engine().activeSceneName(), "boot");
    EXPECT_EQ(host->count("setChartboost"), 1);
}

// Uses the plain fixture so that a test can set flags and configuration before any monitor exists.
class FreshMonitorTest : public AdsFixture {};

TEST_F(FreshMonitorTest, NetworkFlagsStartFromTheConfigurationDefaults) {
    // Set against the configuration on purpose: the monitor must overwrite this 1 with the default
    // 0 and take the 1 for admob. No frame is run, so the copying happens while the component is
    // being added.
    AdBridge::instance().SetAdEnable(AD_VUNGLE, 1);
    Configuration::instance().adEnableAdnroid[AD_ADMOB] = 1;
    spawn<ApplicationMonitor>("ApplicationMonitor");
    EXPECT_EQ(AdBridge::instance().IsAdEnable(AD_ADMOB), 1);
    EXPECT_EQ(AdBridge::instance().IsAdEnable(AD_VUNGLE), 0);
}

TEST_F(ApplicationMonitorTest, BannerShowsAfterTwentyAndSixtySecondsThenOnARandomSchedule) {
    eng::Random::seed(7);
    eng::LogCapture log;
    std::vector<double> showTimes;  // seconds since start
    int shows = 0;
    // The time limit only keeps a broken schedule from looping forever. Seven shows need at most
    // 180 + 4 * 299 = 1376 s.
    while (showTimes.size() < 7 && engine().time().unscaledTime < 2000) {
        loop->frame();
        if (host->count("showBanner") > shows) {
            shows = host->count("showBanner");
            showTimes.push_back(engine().time().unscaledTime);
        }
    }
    // The interval chosen at each refresh, in order.
    std::vector<int> chosen;
    const std::string prefix = "--bannerNextFreshTime ";
    for (const auto& line : log.lines())
        if (line.text.rfind(prefix, 0) == 0)
            chosen.push_back(std::stoi(line.text.substr(prefix.size())));
    ASSERT_EQ(showTimes.size(), 7u);
    // Shows 3 to 6 are each checked against one logged interval, hence four.
    ASSERT_GE(chosen.size(), 4u);
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(showTimes[0], 20, 0.05);
    EXPECT_NEAR(showTimes[1], 60, 0.05);
    EXPECT_NEAR(showTimes[2], 180, 0.05);
    for (size_t i = 3; i < showTimes.size(); ++i) {
        // The interval logged at one refresh dates the next show. The first is chosen at the 180 s
        // refresh, so show 3 is due at 180 + chosen[0].
        int interval = chosen[i - 3];
        EXPECT_GE(interval, 180);
        EXPECT_LE(interval, 299);
        EXPECT_NEAR(showTimes[i] - showTimes[i - 1], interval, 0.05) << i;
    }
    for (int64_t index : indices("showBanner")) EXPECT_EQ(index, 0);
}

TEST_F(ApplicationMonitorTest, BannerScheduleKeepsTimeButShowsNothingWhenAutoShowIsOff) {
    AdsManager::bannerAutoShow() = false;
    eng::LogCapture log;
    // 181 s goes just past the refresh at 180 s, so the refresh timer has restarted and reads
    // about one second below.
    loop->frames(181 * 60);
    EXPECT_EQ(host->count("showBanner"), 0);
    EXPECT_TRUE(log.contains("--bannerNextFreshTime "));
    EXPECT_FALSE(log.contains("--banner auto fresh"));
    EXPECT_LT(monitor->bannerAutoFreshTime, 2);
    EXPECT_EQ(ApplicationMonitor::state().bannerCheckTwo, 2);
}

TEST_F(ApplicationMonitorTest, ReturningFromTheBackgroundShowsPauseOnlyDuringPlay) {
    bool unplaying = false, popup = false;
    int pauses = 0;
    AppPauseHandler& handler = AppPauseHandler::instance();
    handler.SetOnUnPlaying([&] { return unplaying; });
    handler.SetOnPopUpPanel([&] { return popup; });
    handler.SetShowPause([&] { ++pauses; });
    // Reads the flags while the game is still paused. The return then opens the pause screen only
    // if they were 0.
    auto spell = [&] {
        engine().setApplicationPaused(true);
        int flags = handler.BGStateValue();
        engine().setApplicationPaused(false);
        return flags;
    };
    // A close 18 frames ago is 0.3 s, when the lock is still held and counts as an advert. After
    // 36 frames, 0.6 s, it has been released and the flags are 0. Flags combine by OR, as in the
    // last row.
    struct Case {
        const char* name;
        bool unplaying, popup, lock;
        int closeFramesAgo;  // -1: no advert closed
        int flags;
    } cases[] = {
        {"in a level", false, false, false, -1, 0},
        {"not playing", true, false, false, -1, UNPLAYING},
        {"pop-up open", false, true, false, -1, POPUPPANEL},
        {"advert on screen", false, false, true, -1, ADING},
        {"0.3 s after a close", false, false, true, 18, ADING},
        {"0.6 s after a close", false, false, true, 36, 0},
        {"all at once", true, true, true, -1, UNPLAYING | POPUPPANEL | ADING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unplaying = c.unplaying;
        popup = c.popup;
        if (c.lock) Ading::instance().Lock();
        if (c.closeFramesAgo >= 0) {
            Ading::instance().Unlock();
            loop->frames(c.closeFramesAgo);
        }
        // The counter runs on through all the cases, so each one compares the difference.
        int before = pauses;
        eng::LogCapture log;
        EXPECT_EQ(spell(), c.flags);
        EXPECT_EQ(pauses - before, c.flags == 0 ? 1 : 0);
        EXPECT_TRUE(log.contains("--Enter Background"));
        EXPECT_EQ(log.contains("--BGState ADING"), (c.flags & ADING) != 0);
        EXPECT_TRUE(ApplicationMonitor::state().startUp);
        // Cases with a lock but no close never call Unlock, so the lock is cleared by hand before
        // the next case.
        Ading::instance().ading = false;
        loop->frames(40);  // let any pending release pass
    }
}

TEST_F(ApplicationMonitorTest, FirstRefillWaitsForTheRequestTimerAndRunsOnce) {
    ApplicationMonitor::LoadAds();
    EXPECT_EQ(host->count("loadInter"), 0);
    // An early call must not use up the one refill, or the call made once the timer exists would
    // load nothing.
    EXPECT_FALSE(ApplicationMonitor::state().adFirstLoaded);
    spawn<AdRequestTimer>("AdRequestTimer");
    ApplicationMonitor::LoadAds();
    ApplicationMonitor::LoadAds();
    EXPECT_EQ(host->count("loadInter"), 1);
    EXPECT_EQ(host->count("loadVideo"), 1);
}

TEST_F(ApplicationMonitorTest, IdleTimeCountsFromTheLastReleaseWhileNothingIsDown) {
    eng::Input& input = eng::Input::instance();
    input.reset();
    input.touchDown(0, {10, 10});
    loop->frame();
    input.beginFrame();
    // Half a second with the finger held down: idle time has to stay at 0.
    loop->frames(30);
    EXPECT_FLOAT_EQ(ApplicationMonitor::IdleTime(), 0);
    input.touchUp(0, {10, 10});
    loop->frame();
    input.beginFrame();
    loop->frames(60);
    // 60 frames make one second, and 0.02 allows for about one frame either way.
    EXPECT_NEAR(ApplicationMonitor::IdleTime(), 1.0f, 0.02f);
    input.touchDown(0, {10, 10});
    loop->frame();
    EXPECT_FLOAT_EQ(ApplicationMonitor::IdleTime(), 0);
    input.reset();
}

// Inherits the started monitor, so each test begins in the "splash" scene with the other scenes
// registered.
class ShowSplashAdTest : public ApplicationMonitorTest {
protected:
    // The splash scene's component, two seconds into the splash.
    void runSplash() {
        host->clear();
        spawn<ShowSplashAd>("Splash");
        // 115 frames are 1.92 s, when nothing may have been sent yet. The 10 frames after that
        // reach 2.08 s and cross the two-second mark.
        loop->frames(115);
        EXPECT_EQ(host->calls().size(), 0u);
        loop->frames(10);
    }
};

TEST_F(ShowSplashAdTest, WithoutConsentTheConsentSceneTakesOver) {
    runSplash();
    EXPECT_EQ(host->count("initChannelSDK"), 0);
    EXPECT_EQ(host->count("showSplashAd"), 0);
    EXPECT_EQ(engine().activeSceneName(), "policy");
}

TEST_F(ShowSplashAdTest, AfterConsentTheSplashAdvertOrTheBootSceneFollows) {
    eng::PrefStore::instance().setInt("PolicyDone", 1);
    int paused = 0, resumed = 0;
    monitor->SetBGMPause([&] { ++paused; });
    monitor->SetBGMStart([&] { ++resumed; });

    TarnConfigRequest::results().SplashFetch = true;
    runSplash();
    EXPECT_EQ(host->count("initChannelSDK"), 1);
    EXPECT_EQ(host->count("showSplashAd"), 1);
    // The scene stays while the advert is requested, and the music is not resumed yet.
    EXPECT_EQ(engine().activeSceneName(), "splash");
    EXPECT_EQ(resumed, 0);

    // runSplash clears the host first, so the counts of 1 below belong to this second run alone.
    TarnConfigRequest::results().SplashFetch = false;
    runSplash();
    EXPECT_EQ(host->count("initChannelSDK"), 1);
    EXPECT_EQ(host->count("showSplashAd"), 0);
    EXPECT_EQ(host->count("initAdsPositions"), 1);
    EXPECT_EQ(engine().activeSceneName(), "boot");
    EXPECT_EQ(AntiAddictionMonitor::shared().realNameVerifiedStartCount, 300);
    // These totals span both runs: each run paused the music, but only the one that went on to the
    // boot scene resumed it.
    EXPECT_EQ(paused, 2);
    EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace ads_test
