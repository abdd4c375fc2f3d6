/*
 * Checks when the ad request timer makes a pass and what a pass asks for, by counting the load
 * calls that reach the test host. Some tests step the frame loop to let a pass come due, others
 * call AdRequest directly to leave time out of it. The rest cover the half-time reset and the rule
 * of a single live timer.
 */
#include "AdsFixture.h"
#include "ads/AdRequestTimer.h"
#include "ads/AndroidPluginCallback.h"
#include "config/Configuration.h"
#include "engine/core/Log.h"

namespace ads_test {
namespace {

using namespace VornikLib;

class AdRequestTimerTest : public AdsFixture {
protected:
    AdRequestTimer& timer() { return spawnOnce(); }
    // Created on first use, so a test can set the check time or the frame length before the timer
    // exists. Later calls return the same one.
    AdRequestTimer& spawnOnce() {
        if (!timer_) timer_ = &spawn<AdRequestTimer>("AdRequestTimer");
        return *timer_;
    }
    // Must be set to null when a test rebuilds the fixture, or timer() would hand out the timer of
    // the previous round.
    AdRequestTimer* timer_ = nullptr;
};

TEST_F(AdRequestTimerTest, PassRunsOnTheCheckTimeInFramesWhateverTheirRealLength) {
    struct Case {
        int32_t checkTime;
        double frameSeconds;
        // Frames are the check time times 60, as in 45 × 60 = 2700. The last case has frames of
        // 1/20 s, so its 1800 frames last 90 s, yet the pass must still come at frame 1800.
        int frames;
    } cases[] = {{45, 1.0 / 60, 2700}, {30, 1.0 / 60, 1800}, {30, 1.0 / 20, 1800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkTime);
        TearDown();
        SetUp();
        timer_ = nullptr;
        AdRequestTimer::state().adP1CheckTime = c.checkTime;
        loop->setStepSeconds(c.frameSeconds);
        timer();
        loop->frame();  // the timer starts counting from its first update
        // With the frame above this makes 2699 of 2700, the last one on which nothing may be asked
        // for; the next single frame brings the pass.
        loop->frames(c.frames - 2);
        EXPECT_EQ(host->count("loadInter"), 0);
        loop->frame();
        EXPECT_EQ(host->count("loadInter"), 1);
        EXPECT_EQ(host->count("loadVideo"), 1);
        // One more full period gives exactly one more pass, which shows that the count starts over
        // after a pass.
        loop->frames(c.frames);
        EXPECT_EQ(host->count("loadInter"), 2);
    }
}

TEST_F(AdRequestTimerTest, PassAsksOnlyForWhatIsNotLoaded) {
    struct Case {
        bool interReady, videoReady;
        int interLoads, videoLoads;
    } cases[] = {
        {false, false, 1, 1}, {true, false, 0, 1}, {false, true, 1, 0}, {true, true, 0, 0}};
    for (const Case& c : cases) {
        // The timer is shared by the cases and the host's counts add up, so they are cleared
        // before each pass.
        host->clear();
        setReady("isInterReady", c.interReady);
        setReady("isVideoReady", c.videoReady);
        timer().AdRequest();
        EXPECT_EQ(host->count("loadInter"), c.interLoads) << c.interReady << c.videoReady;
        EXPECT_EQ(host->count("loadVideo"), c.videoLoads) << c.interReady << c.videoReady;
    }
}

TEST_F(AdRequestTimerTest, HuaweiCapsLoadsUntilALoadIsReported) {
    setChannel("huawei");
    // Five passes give only three loads of each kind, the cap in force here.
    for (int pass = 0; pass < 5; ++pass) timer().AdRequest();
    EXPECT_EQ(host->count("loadInter"), 3);
    EXPECT_EQ(host->count("loadVideo"), 3);
    // The report of a loaded interstitial frees that kind alone: its count goes to 4 while the
    // video count stays at 3.
    AndroidPluginCallback::instance().onInterLoaded(0, "");
    timer().AdRequest();
    EXPECT_EQ(host->count("loadInter"), 4);
    EXPECT_EQ(host->count("loadVideo"), 3);
    AndroidPluginCallback::instance().onVideoLoaded(0, "");
    timer().AdRequest();
    EXPECT_EQ(host->count("loadVideo"), 4);

    // With a limit of 0 even a reported load lets no request through.
    Configuration::instance().HuaweiAdsReqTimes = 0;
    host->clear();
    AndroidPluginCallback::instance().onInterLoaded(0, "");
    timer().AdRequest();
    EXPECT_EQ(host->count("loadInter"), 0);
}

TEST_F(AdRequestTimerTest, OtherChannelsAskEveryPass) {
    // The same five passes as on the capped channel, here with no load reported in between, must
    // give five loads of each kind.
    setChannel("oppo");
    for (int pass = 0; pass < 5; ++pass) timer().AdRequest();
    EXPECT_EQ(host->count("loadInter"), 5);
    EXPECT_EQ(host->count("loadVideo"), 5);
}

TEST_F(AdRequestTimerTest, HalfTimeResetPullsBackOnlyTimersPastTheirHalf) {
    // Group 2 shows both sides: 40 is pulled back to 25, while 20 is below that and stays. An
    // unchanged timer must not be logged either.
    struct Case {
        int32_t group;
        float before, after;
        bool logged;
    } cases[] = {{1, 30, 22, true}, {2, 40, 25, true},  {2, 20, 20, false},
                 {3, 28, 27, true}, {4, 30, 30, false}, {5, 59, 59, false}};
    for (const Case& c : cases) {
        AdRequestTimer& t = timer();
        float* slots[] = {&t.P1Timer, &t.P2Timer, &t.P3Timer, &t.P4Timer, &t.OtherTimer};
        // Groups count from 1, and group 5 is OtherTimer.
        float* slot = slots[c.group - 1];
        *slot = c.before;
        // A new capture for each case: group 2 comes twice, and the line logged for the first must
        // not be found in the second.
        eng::LogCapture log;
        t.ReseTimerHalfTime(c.group);
        EXPECT_FLOAT_EQ(*slot, c.after) << c.group << " " << c.before;
        EXPECT_EQ(log.contains("--reset ad timer " + std::to_string(c.group)), c.logged);
    }
}

TEST_F(AdRequestTimerTest, ASecondTimerRemovesItself) {
    AdRequestTimer& first = timer();
    spawn<AdRequestTimer>("Another");
    // The second timer is looked for only after a frame, which gives its removal time to take
    // effect.
    loop->frame();
    EXPECT_EQ(AdRequestTimer::instance(), &first);
    EXPECT_EQ(engine().find("Another"), nullptr);
}

}  // namespace
}  // namespace ads_test
