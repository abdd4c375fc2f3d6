// The whole advert road on the desktop host, through the game root: refill, pacing, the
// interstitial, the background rule while it shows, and a hint earned with a rewarded video.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdRequestTimer.h"
#include "ads/AdSceneContent.h"
#include "ads/Ading.h"
#include "ads/AdsManager.h"
#include "ads/ApplicationMonitor.h"
#include "ads/InterTiming.h"
#include "ads/VideoAD.h"
#include "app/GameFacade.h"
#include "host/DesktopHost.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "support/Sim.h"

namespace ads_test {
namespace {

using eng::DesktopHost;
using namespace VornikLib;

class DesktopHostFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim = std::make_unique<testing_support::Sim>();
        host = std::make_shared<DesktopHost>();
        eng::HostBridge::setCurrent(host);
        // The service library's persistent objects, as the first scene carries them.
        eng::Engine& e = sim->engine();
        ApplicationMonitor::state().fisrtStart = false;  // the splash road is not under test
        e.createObject("ApplicationMonitor").addComponent<ApplicationMonitor>();
        VideoAD& video = e.createObject("VideoAD").addComponent<VideoAD>();
        AdSceneContent::BuildVideoLoading(video);
        e.createObject("InterTiming").addComponent<InterTiming>();
        eng::GameObject& ui = e.createObject("VornikUI");
        e.dontDestroyOnLoad(ui);
        notice = AdSceneContent::BuildAdBreakNotice(ui.transform()).handle();
        e.createObject("AdRequestTimer").addComponent<AdRequestTimer>();
        sim->frame();
        ApplicationMonitor::LoadAds();  // as once the remote configuration has arrived
    }
    void TearDown() override { sim.reset(); }

    // A level past the tutorial on the game screen, with the first level passed.
    void playLevel() {
        PlayerFabsDefine::SetLvKey("Easy", 1, 1, 1);
        GameFacade& f = *sim->facade();
        f.mode = ModeType::Easy;
        f.level = 1;
        f.lv = 2;
        sim->ui().PushPanel(UIPanelType::Game);
    }
    bool paused() const { return sim->ui().ExistPanel(UIPanelType::Pause); }
    void backgroundSpell() {
        sim->engine().setApplicationPaused(true);
        sim->engine().setApplicationPaused(false);
        sim->frame();
    }

    std::unique_ptr<testing_support::Sim> sim;
    std::shared_ptr<DesktopHost> host;
    eng::Handle<eng::GameObject> notice;
};

TEST_F(DesktopHostFlowTest, InterstitialCycleRunsFromRefillToTheNextLoad) {
    sim->seconds(3);
    ASSERT_TRUE(AdsManager::instance().IsInterReady());
    playLevel();
    sim->facade()->ShowADInter("PassedLV");
    EXPECT_EQ(host->card().kind, DesktopHost::CardKind::None);  // too early in the run

    sim->seconds(87);
    sim->facade()->ShowADInter("PassedLV");
    EXPECT_TRUE(notice->activeSelf());  // a second of notice first
    EXPECT_EQ(host->card().kind, DesktopHost::CardKind::None);
    sim->seconds(1.1f);
    ASSERT_EQ(host->card().kind, DesktopHost::CardKind::Interstitial);
    EXPECT_TRUE(Ading::instance().ading);
    sim->frame();
    auto& noted = host->notedCalls();
    EXPECT_NE(std::find(noted.begin(), noted.end(), "facebookTrack"), noted.end());

    backgroundSpell();  // during the advert: no pause screen
    EXPECT_FALSE(paused());

    sim->seconds(3);
    ASSERT_TRUE(host->closeCard());
    sim->frames(2);
    EXPECT_TRUE(Ading::instance().ading);  // released half a second after the close
    sim->seconds(0.3f);
    backgroundSpell();
    EXPECT_FALSE(paused());
    sim->seconds(0.3f);
    EXPECT_FALSE(Ading::instance().ading);
    EXPECT_FALSE(AdsManager::instance().IsInterReady());
    sim->seconds(1.6f);
    EXPECT_TRUE(AdsManager::instance().IsInterReady());  // the close asked for the next one

    backgroundSpell();  // in play with nothing on screen: the pause screen
    EXPECT_TRUE(paused());
}

TEST_F(DesktopHostFlowTest, WatchedVideoGrantsAHintThroughTheRewardHandler) {
    sim->seconds(3);
    playLevel();
    GameFacade& f = *sim->facade();
    int hints = f.promptNum();
    sim->ui().PushPanel(UIPanelType::MovieFree);
    ASSERT_TRUE(VideoAD::VideoReady());
    // What the hint offer does: register its handler, then ask for the video.
    VideoAD::SetRewardCallback([&] {
        f.promptNum(f.promptNum() + 1);
        f.PopPanel();
    });
    VideoAD::instance()->ShowADVideo("Reward hit");
    ASSERT_EQ(host->card().kind, DesktopHost::CardKind::Video);
    EXPECT_TRUE(VideoAD::instance()->LoadingShown());
    sim->seconds(4.5f);
    EXPECT_EQ(f.promptNum(), hints);
    sim->seconds(0.7f);
    EXPECT_EQ(f.promptNum(), hints + 1);
    EXPECT_FALSE(sim->ui().ExistPanel(UIPanelType::MovieFree));
    EXPECT_FALSE(VideoAD::instance()->LoadingShown());
    ASSERT_TRUE(host->closeCard());
    sim->seconds(3);
    EXPECT_EQ(f.promptNum(), hints + 1);
    EXPECT_TRUE(VideoAD::VideoReady());                      // the close loaded the next video
    EXPECT_FALSE(InterTiming::InterShowTiming("PassedLV"));  // the video restarted pacing
}

TEST_F(DesktopHostFlowTest, VideoClosedEarlyGrantsNothing) {
    sim->seconds(3);
    GameFacade& f = *sim->facade();
    int hints = f.promptNum();
    VideoAD::SetRewardCallback([&] { f.promptNum(f.promptNum() + 1); });
    VideoAD::instance()->ShowADVideo("Reward hit");
    sim->seconds(2);
    ASSERT_TRUE(host->closeCard());
    sim->seconds(1);
    EXPECT_EQ(f.promptNum(), hints);
    EXPECT_FALSE(Ading::instance().ading);
}

}  // namespace
}  // namespace ads_test
