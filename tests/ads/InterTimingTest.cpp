/*
 * Checks when an interstitial may interrupt the game. A running clock is compared with a period at
 * each named moment, and the advert appears only if enough time has passed and one is loaded. An
 * accepted advert or a rewarded video starts the count again, and an on-screen notice, where
 * present, delays the advert. The clock is held in shared state and saved to the preferences at
 * intervals, so the fixture sets it to zero before a test counts frames.
 */
#include "AdsFixture.h"
#include "ads/Ading.h"
#include "ads/InterTiming.h"
#include "ads/VideoAD.h"
#include "config/Configuration.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "services/Common.h"

namespace ads_test {
namespace {

using namespace VornikLib;

class InterTimingTest : public AdsFixture {
protected:
    // The order matters: the base fixture supplies the loop and host, the first frame starts the
    // component and its clock, and the reset then removes the time that frame added.
    void SetUp() override {
        AdsFixture::SetUp();
        spawn<InterTiming>("InterTiming");
        loop->frame();                 // starts the clock
        InterTiming::ResetSaveTime();  // from exactly 0
        setReady("isInterReady", true);
    }
    // Advances the pacing clock by whole frames.
    void runSeconds(float s) { loop->frames(static_cast<int>(s * 60 + 0.5f)); }
    // The "AdBreak" notice with its text under "VornikUI", both inactive.
    eng::GameObject& addAdBreak() {
        // The panel puts the notice one level further down, so finding it by name takes a search
        // through descendants and not just the root's children.
        eng::GameObject& ui = engine().createObject("VornikUI");
        eng::GameObject& panel = engine().createObject("Panel", &ui.transform());
        eng::GameObject& notice = engine().createObject("AdBreak", &panel.transform());
        engine().createObject("AdBreakText", &notice.transform()).setActive(false);
        notice.setActive(false);
        return notice;
    }
};

TEST_F(InterTimingTest, MomentIsDeclinedJustBeforeThePeriodAndAcceptedOnIt) {
    // 89.9 seconds are 5394 frames; the 6 added below make 5400, exactly 90 seconds. The limit
    // itself counts as reached.
    runSeconds(89.9f);
    EXPECT_FALSE(InterTiming::InterShowTiming("PassedLV"));
    EXPECT_EQ(host->count("showInter"), 0);
    runSeconds(0.1f);
    EXPECT_TRUE(InterTiming::InterShowTiming("PassedLV"));
    EXPECT_EQ(indices("showInter"), std::vector<int64_t>{0});
    EXPECT_NEAR(InterTiming::GetCurrTime(), 0, 1e-6);
}

// A declined moment still records its name but leaves the clock alone: 95 and 1 seconds add up to
// 96. The next moment with an advert loaded is therefore accepted without a new wait.
TEST_F(InterTimingTest, NothingLoadedDeclinesAndTheClockKeepsRunning) {
    setReady("isInterReady", false);
    runSeconds(95);
    EXPECT_FALSE(InterTiming::InterShowTiming("OnBackBtnClick"));
    EXPECT_EQ(InterTiming::timingName(), "OnBackBtnClick");
    runSeconds(1);
    EXPECT_NEAR(InterTiming::GetCurrTime(), 96, 0.05);
    setReady("isInterReady", true);
    EXPECT_TRUE(InterTiming::InterShowTiming("OnHomeBtnClick"));
}

TEST_F(InterTimingTest, ARewardedVideoRestartsThePeriod) {
    runSeconds(80);
    spawn<VideoAD>("VideoAD").ShowADVideo("Reward hit");
    // Without the restart the clock would read 110 here and the moment would be accepted. It reads
    // about 30, and the 60 seconds below bring it to the period.
    runSeconds(30);
    EXPECT_FALSE(InterTiming::InterShowTiming("PassedLV"));
    runSeconds(60);
    EXPECT_TRUE(InterTiming::InterShowTiming("PassedLV"));
}

TEST_F(InterTimingTest, WithoutANoticeTheAdvertShowsAtOnceWithNoBreakHandlers) {
    int before = 0, after = 0;
    InterTiming::SetAdBreakBefore([&] { ++before; });
    InterTiming::SetAdBreakAfter([&] { ++after; });
    runSeconds(90);
    EXPECT_TRUE(InterTiming::InterShowTiming("PassedLV"));
    EXPECT_EQ(host->count("showInter"), 1);
    EXPECT_TRUE(Ading::instance().ading);
    EXPECT_FALSE(InterTiming::isAdBreaking());
    auto events = tracked("InterAdsPos");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("Position"), "PassedLV");
    // Two seconds in which a delayed handler would have run, so the zero counts below mean neither
    // is used.
    loop->frames(120);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
}

TEST_F(InterTimingTest, NoticeShowsForASecondBeforeTheAdvertAndHidesASecondAfter) {
    eng::GameObject& notice = addAdBreak();
    int before = 0, after = 0;
    InterTiming::SetAdBreakBefore([&] { ++before; });
    InterTiming::SetAdBreakAfter([&] { ++after; });
    runSeconds(90);
    EXPECT_TRUE(InterTiming::InterShowTiming("OnPauseBtnClick"));
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_TRUE(InterTiming::FindObject(&notice, "AdBreakText")->activeSelf());
    EXPECT_TRUE(InterTiming::isAdBreaking());
    EXPECT_EQ(host->count("showInter"), 0);
    // The waits enclose one second on both sides. The advert is absent after 55 frames and shown
    // by 65; the notice is still up 50 frames later and gone after 65. The first handler runs at
    // once, the second when the notice hides.
    loop->frames(55);
    EXPECT_EQ(host->count("showInter"), 0);
    loop->frames(10);
    EXPECT_EQ(host->count("showInter"), 1);
    EXPECT_TRUE(notice.activeSelf());
    loop->frames(50);
    EXPECT_TRUE(notice.activeSelf());
    loop->frames(15);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_FALSE(InterTiming::isAdBreaking());
    EXPECT_EQ(after, 1);
}

TEST_F(InterTimingTest, DelayedMomentIsJudgedHalfASecondLater) {
    runSeconds(90);
    InterTiming::Instance()->InterDelayShowTiming("PassedLV");
    // Half a second is 30 frames: none shown after 29, one shown after 31.
    loop->frames(29);
    EXPECT_EQ(host->count("showInter"), 0);
    loop->frames(2);
    EXPECT_EQ(host->count("showInter"), 1);
    EXPECT_EQ(InterTiming::timingName(), "PassedLV");
}

TEST_F(InterTimingTest, SavedClockLagsAtMostTwentySecondsAndCarriesOverOnRequest) {
    eng::PrefStore& prefs = eng::PrefStore::instance();
    // The clock is saved in steps of about 20 seconds: at 19.5 the stored value is still 0, at
    // 20.5 it is 20, and at 70 it is 60. Up to 20 seconds can thus be lost between runs.
    runSeconds(19.5f);
    EXPECT_FLOAT_EQ(prefs.getFloat(InterTiming::COUNT_TIME, -1), 0);
    runSeconds(1);
    EXPECT_NEAR(prefs.getFloat(InterTiming::COUNT_TIME, -1), 20, 0.05);
    runSeconds(49.5f);  // the run ends with the clock at 70 s
    float saved = prefs.getFloat(InterTiming::COUNT_TIME, -1);
    EXPECT_NEAR(saved, 60, 0.1);

    // A new run: without the remote switch it starts from 0; with it, from the saved value.
    InterTiming::state().timing.reset();
    // Starting makes a new clock at 0 and leaves the saved value untouched, so AddTimeStore can
    // still load it afterwards.
    InterTiming::Instance()->start();
    EXPECT_FLOAT_EQ(InterTiming::GetCurrTime(), 0);
    InterTiming::AddTimeStore();
    EXPECT_FLOAT_EQ(InterTiming::GetCurrTime(), saved);
    InterTiming::state().timing.reset();
    InterTiming::AddTimeStore();  // before the component starts: the clock is made with it
    EXPECT_FLOAT_EQ(InterTiming::GetCurrTime(), saved);
}

TEST_F(InterTimingTest, NoClockDeclinesEveryMoment) {
    // With the clock removed, asking about a moment must give a plain refusal and not fail.
    InterTiming::state().timing.reset();
    EXPECT_FALSE(InterTiming::InterShowTiming("PassedLV"));
    InterTiming::ResetSaveTime();  // writes the saved clock only
    EXPECT_FALSE(InterTiming::HasClock());
}

TEST_F(InterTimingTest, PeriodComesFromTheConfiguration) {
    // Changed after the component has started, which shows that the period is not fixed at start.
    Configuration::instance().InterShowPeriod = 30;
    runSeconds(30);
    EXPECT_TRUE(InterTiming::InterShowTiming("PassedLV"));
}

TEST_F(InterTimingTest, FindObjectSearchesInactiveDescendantsDepthFirst) {
    eng::GameObject& notice = addAdBreak();
    // Both objects are inactive, so the search must not depend on activity. An unknown name and an
    // unknown root both give null.
    EXPECT_EQ(InterTiming::FindObject("VornikUI", "AdBreak"), &notice);
    EXPECT_NE(InterTiming::FindObject("VornikUI", "AdBreakText"), nullptr);
    EXPECT_EQ(InterTiming::FindObject("VornikUI", "Missing"), nullptr);
    EXPECT_EQ(InterTiming::FindObject("NoSuchRoot", "AdBreak"), nullptr);
}

TEST_F(InterTimingTest, DiagnosticLineRefreshesEveryThirtyFramesWhileSwitchedOn) {
    InterTiming& timing = *InterTiming::Instance();
    // These frames run with the switch off and do not count towards the thirty: after switching
    // on, 29 frames still leave the text empty and the 30th fills it.
    loop->frames(40);
    EXPECT_TRUE(timing.logShowText.empty());
    Common::instance().logOpen = true;
    setChannel("oppo");
    loop->frames(29);
    EXPECT_TRUE(timing.logShowText.empty());
    loop->frame();
    EXPECT_EQ(timing.logShowText,
              "1-90 i1-v0 t0-0-0v1.0.0-b1 bg-0 c-oppo\n re-0 ae-0 at-0 st-UnAuth un-60 au-90 "
              "we-180 t1-8 t2-22 hw-3");
    loop->frames(29);
    Configuration::instance().InterShowPeriod = 45.5f;
    loop->frame();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test. A
    // fractional period is printed as 45.5, a whole one as 90.
    EXPECT_EQ(timing.logShowText.rfind("1-45.5 i1", 0), 0u) << timing.logShowText;
}

}  // namespace
}  // namespace ads_test
