/*
 * Checks CompetitorSetup, whose Init builds its HIGH, MID and LOW holders only while AdBridge has
 * the network enabled. Readiness and showing then follow the loaded flags of the Facebook holders,
 * which the tests set by hand. So the order is always enable, Init, then flags or loads.
 */
#include "AdsFixture.h"
#include "ads/AdBridge.h"
#include "ads/CompetitorBridge.h"
#include "ads/CompetitorSetup.h"
#include "engine/core/Log.h"

namespace ads_test {
namespace {

using namespace VornikLib;

class CompetitorSetupTest : public AdsFixture {
protected:
    // Every call spawns another component, so a test calls this once and keeps the reference.
    CompetitorSetup& setup() { return spawn<CompetitorSetup>("CompetitorSetup"); }
};

TEST_F(CompetitorSetupTest, StartsOnlyWhenTheNetworkIsEnabledAndOnce) {
    CompetitorSetup& s = setup();
    s.Init();
    EXPECT_FALSE(CompetitorSetup::state().isSetup);
    EXPECT_EQ(s.fbAds1, nullptr);
    AdBridge::instance().SetAdEnable(AD_COMPETITOR, 1);
    s.Init();
    ASSERT_NE(s.fbAds3, nullptr);
    EXPECT_EQ(s.fbAds1->adName, "HIGH");
    EXPECT_EQ(s.fbAds3->adName, "LOW");
    EXPECT_TRUE(s.fbAds1->INTER_ID.empty());
    EXPECT_FALSE(s.fbAds3->INTER_ID.empty());
    EXPECT_EQ(s.amAds2->adName, "MID");
    FacebookAds* high = s.fbAds1.get();
    s.Init();
    // The same address shows that a repeated Init keeps the existing holders, and with them their
    // loaded flags.
    EXPECT_EQ(s.fbAds1.get(), high);
}

TEST_F(CompetitorSetupTest, ReadinessFollowsTheFacebookHoldersByLevel) {
    AdBridge::instance().SetAdEnable(AD_COMPETITOR, 1);
    CompetitorSetup& s = setup();
    EXPECT_FALSE(s.InterReady());  // no holders yet
    s.Init();
    EXPECT_FALSE(s.InterReady());
    s.fbAds2->isInterLoaded = true;
    s.fbAds3->isVideoLoaded = true;
    EXPECT_TRUE(s.InterMidReady());
    EXPECT_TRUE(s.InterReady());
    EXPECT_TRUE(s.VideoLowReady());
    // Levels 1, 2 and 3 stand for HIGH, MID and LOW. Only MID has an interstitial and only LOW a
    // video, and levels 0 and 4 match no holder and read as not ready.
    struct Case {
        int32_t level;
        bool inter, video;
    } cases[] = {{0, false, false},
                 {1, false, false},
                 {2, true, false},
                 {3, false, true},
                 {4, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(s.FBInterReady(c.level), c.inter) << c.level;
        EXPECT_EQ(s.FBVideoReady(c.level), c.video) << c.level;
    }
    eng::LogCapture log;
    s.ShowInter();
    s.ShowVideo();
    EXPECT_TRUE(log.contains("--facebook inter ready to show MID"));
    EXPECT_TRUE(log.contains("--facebook video ready to show LOW"));
    EXPECT_FALSE(CompetitorBridge::instance().FBInterReady(2));  // the bridge's tiers never are
}

TEST_F(CompetitorSetupTest, FirstLoadUsesThePriorityEvenWhenItNamesNoLevel) {
    AdBridge::instance().SetAdEnable(AD_COMPETITOR, 1);
    CompetitorSetup& s = setup();
    s.Init();
    // 7 is outside levels 1 to 3, yet the first load still counts as done. Interstitials and
    // videos keep separate flags for this.
    CompetitorSetup::SetInterLoadPriority(7);
    s.LoadInter();
    EXPECT_TRUE(CompetitorSetup::state().firstInterLoaded);
    EXPECT_FALSE(CompetitorSetup::state().firstVideoLoaded);
    s.LoadVideo();
    EXPECT_TRUE(CompetitorSetup::state().firstVideoLoaded);
    s.LoadInter();  // later loads ask the lowest level that is not ready: nothing to observe
    EXPECT_FALSE(s.InterReady());
}

}  // namespace
}  // namespace ads_test
