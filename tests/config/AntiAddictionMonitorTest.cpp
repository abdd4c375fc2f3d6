/*
 * Drives the play-time monitor frame by frame with a set clock and stored preferences, then reads
 * the outcome from the calls recorded on the host. A test first sets the switches and preferences,
 * then creates the monitor, which reads them as it starts, and then moves the play clock and steps
 * frames. Sixty frames make one second. The cases cover permitted hours, daily limits,
 * remaining-time notices, the unverified trial, the start-up countdown and what is kept between
 * days.
 */
#include <gtest/gtest.h>

#include "config/AntiAddictionMonitor.h"
#include "config/Configuration.h"
#include "config/ServiceFixture.h"

using VornikLib::AntiAddictionMonitor;
using VornikLib::Configuration;
using VornikLib::UserVerifiedStat;

namespace {

class AntiAddictionMonitorTest : public testing_support::ServiceFixture {
protected:
    // A monitor that has started, for a player in `stat` with `minutes` counted.
    AntiAddictionMonitor& monitor(UserVerifiedStat stat, int minutes) {
        // Both values must be stored before the component is added, because the monitor picks them
        // up in its first frame.
        prefs().setInt(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE, static_cast<int>(stat));
        prefs().setInt(AntiAddictionMonitor::ANTI_COUNT_TIME_SAVE, minutes);
        auto& m = engine().createObject("AntiAddiction").addComponent<AntiAddictionMonitor>();
        // This frame lets the monitor start and counts towards any countdown, so tests that count
        // frames begin at one, not zero.
        loop->frame();
        return m;
    }
    // Moves the play clock to whole minutes, as if they had been played.
    void playedTo(AntiAddictionMonitor& m, int minutes) {
        // The stored minutes and the running clock are moved together so that they agree. For 21
        // minutes the clock is set to 1260 seconds.
        prefs().setInt(AntiAddictionMonitor::ANTI_COUNT_TIME_SAVE, minutes);
        m.timing->CurrTime(static_cast<float>(minutes) * 60.0f);
    }
    void limitsOn() {
        // Both flags are needed for the running checks. With them off, only the end of the
        // start-up countdown looks at the trial, as a later test shows.
        Configuration::instance().AntiEnable = true;
        AntiAddictionMonitor::shared().realNameChecked = true;
    }
    // The minutes of each remaining-time notice shown so far.
    std::vector<int64_t> notices() const {
        std::vector<int64_t> out;
        for (auto& c : host->calls())
            if (c.method == "showLeftTimeDialog") out.push_back(eng::hostInt(c.args.at(0)));
        return out;
    }
    // The reason code of each stop, in call order. The tests below expect 0 for the weekday limit,
    // 1 for the weekend limit and 2 for a time outside the permitted hours.
    std::vector<int64_t> timeOuts() const {
        std::vector<int64_t> out;
        for (auto& c : host->calls())
            if (c.method == "underageTimeOut") out.push_back(eng::hostInt(c.args.at(0)));
        return out;
    }
};

TEST_F(AntiAddictionMonitorTest, MinorOnAWeekdayPlaysUntilTenPmThenIsStopped) {
    clock->set(eng::makeLocalDateTime(2024, 5, 15, 21, 59));  // a Wednesday
    limitsOn();
    // Twenty minutes is far below the 90 minute weekday limit, so only the hour can stop this
    // player.
    auto& m = monitor(UserVerifiedStat::UnderageAuth, 20);
    loop->frames(5);
    EXPECT_EQ(host->count("underageTimeOut"), 0);
    // The end hour is exclusive: 21:59 is still allowed and 22:00 is not.
    clock->set(eng::makeLocalDateTime(2024, 5, 15, 22, 0));
    playedTo(m, 21);
    loop->frame();
    ASSERT_FALSE(timeOuts().empty());
    EXPECT_EQ(timeOuts().front(), 2);
}

TEST_F(AntiAddictionMonitorTest, RemainingTimeNoticesComeOnceEachThenTheDailyLimit) {
    limitsOn();
    // With a weekday limit of 90, 61 minutes played leaves 29, which is under the 30 minute mark.
    // Later, 85 leaves 5 and 89 leaves 1, and each brings the next notice.
    auto& m = monitor(UserVerifiedStat::UnderageAuth, 61);
    // Stepping a whole second rather than one frame also shows that a notice isn't repeated while
    // the remaining time stays the same.
    loop->frames(60);  // the whole second of the check
    EXPECT_EQ(notices(), (std::vector<int64_t>{30}));
    playedTo(m, 85);
    loop->frames(60);
    EXPECT_EQ(notices(), (std::vector<int64_t>{30, 5}));
    playedTo(m, 89);
    loop->frames(60);
    EXPECT_EQ(notices(), (std::vector<int64_t>{30, 5, 1}));
    EXPECT_TRUE(timeOuts().empty());
    playedTo(m, 90);
    loop->frame();
    ASSERT_FALSE(timeOuts().empty());
    EXPECT_EQ(timeOuts().front(), 0);
    EXPECT_EQ(notices().size(), 3u);
}

TEST_F(AntiAddictionMonitorTest, AFirstCheckNearTheLimitShowsOnlyTheLastNotice) {
    limitsOn();
    // One minute left is below all three marks at once. Only the smallest notice is shown, and the
    // larger ones count as given.
    auto& m = monitor(UserVerifiedStat::UnderageAuth, 89);
    loop->frames(60);
    EXPECT_EQ(notices(), (std::vector<int64_t>{1}));
    playedTo(m, 65);  // 25 left, but the 30-minute notice was marked
    loop->frames(60);
    EXPECT_EQ(notices(), (std::vector<int64_t>{1}));
}

TEST_F(AntiAddictionMonitorTest, HoursAndDailyLimitsFollowTheDayOfTheWeek) {
    // The expected list holds the first stop code, or is empty when play may go on.
    struct Case {
        const char* what;
        eng::LocalDateTime when;
        int minutes;
        int periodEnd;
        std::vector<int64_t> expected;
    };
    // The dates are a Friday, Saturday and Sunday in May 2024, plus Wednesday the 15th. The
    // weekend limit is 180 minutes, so 100 on Saturday and 90 on Sunday are fine, while 90 on
    // Friday stops the player.
    const Case cases[] = {
        {"Saturday within the weekend allowance",
         eng::makeLocalDateTime(2024, 5, 18, 15, 0),
         100,
         22,
         {}},
        {"Saturday at the weekend limit", eng::makeLocalDateTime(2024, 5, 18, 15, 0), 180, 22, {1}},
        {"Sunday at the weekday limit only",
         eng::makeLocalDateTime(2024, 5, 19, 15, 0),
         90,
         22,
         {}},
        {"Friday at the weekday limit", eng::makeLocalDateTime(2024, 5, 17, 15, 0), 90, 22, {0}},
        {"before eight in the morning", eng::makeLocalDateTime(2024, 5, 15, 7, 59), 0, 22, {2}},
        {"at eight in the morning", eng::makeLocalDateTime(2024, 5, 15, 8, 0), 0, 22, {}},
        {"late evening with the period open to midnight",
         eng::makeLocalDateTime(2024, 5, 15, 23, 30),
         0,
         24,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilding the fixture by hand keeps stored values and recorded calls of one case out of
        // the next. The calls still pair up, because the framework runs its own SetUp before the
        // body and TearDown after it.
        TearDown();
        SetUp();
        clock->set(c.when);
        limitsOn();
        // Stored before the monitor exists so that it starts with this end hour. A value of 24
        // keeps the evening open until midnight.
        prefs().setInt(AntiAddictionMonitor::ANTI_PERIOD_T2_SAVE, c.periodEnd);
        monitor(UserVerifiedStat::UnderageAuth, c.minutes);
        loop->frames(2);
        std::vector<int64_t> first;
        // A stop may be reported again in later frames, so only the first code is compared and the
        // frame count doesn't matter.
        if (!timeOuts().empty()) first.push_back(timeOuts().front());
        EXPECT_EQ(first, c.expected);
    }
}

TEST_F(AntiAddictionMonitorTest, UnverifiedTrialIsATotalAcrossDays) {
    Configuration::instance().RealNameEnable = true;
    limitsOn();
    // The stored day is one behind the fixture's clock, so starting the monitor meets a change of
    // day. The stored day moves on, but an unverified player keeps the 59 minutes.
    prefs().setInt(AntiAddictionMonitor::NOW_DAY_SAVE, 20240514);  // yesterday
    auto& m = monitor(UserVerifiedStat::UnAuth, 59);
    EXPECT_EQ(AntiAddictionMonitor::CountedMinutes(), 59);
    EXPECT_EQ(prefs().getInt(AntiAddictionMonitor::NOW_DAY_SAVE), 20240515);
    loop->frames(60);
    EXPECT_EQ(host->count("demoTimeOut"), 0);
    playedTo(m, 60);
    loop->frame();
    EXPECT_GE(host->count("demoTimeOut"), 1);
}

TEST_F(AntiAddictionMonitorTest, WithLimitsOffOnlyTheStartUpCountdownTestsTheTrial) {
    Configuration::instance().RealNameEnable = true;
    // The start frame inside monitor() uses up one of the three, the next frame changes nothing,
    // and the one after that ends the countdown.
    AntiAddictionMonitor::shared().realNameVerifiedStartCount = 3;
    // At 75 minutes the 60 minute trial is already used up, so the end of the countdown reports
    // that and doesn't prompt for verification.
    monitor(UserVerifiedStat::UnAuth, 75);
    loop->frame();
    EXPECT_EQ(host->count("demoTimeOut"), 0);
    loop->frame();  // the countdown ends
    EXPECT_EQ(host->count("demoTimeOut"), 1);
    EXPECT_EQ(host->count("startVerified"), 0);
    // Two more seconds bring no second report, because the running checks are off.
    loop->frames(120);
    EXPECT_EQ(host->count("demoTimeOut"), 1);
}

TEST_F(AntiAddictionMonitorTest, CountdownEndPromptsVerificationUnlessAResultArrived) {
    for (bool reported : {false, true}) {
        SCOPED_TRACE(reported ? "result reported" : "no result");
        TearDown();
        SetUp();
        Configuration::instance().RealNameEnable = true;
        AntiAddictionMonitor::shared().realNameVerifiedStartCount = 60;
        // With no minutes counted the trial isn't over, so the countdown ends in the verification
        // branch.
        auto& m = monitor(UserVerifiedStat::UnAuth, 0);
        if (reported) {
            // The reported result is still unverified, so the missing prompt comes from a result
            // having arrived and not from a change of state.
            m.SetUserVerified(UserVerifiedStat::UnAuth);
            AntiAddictionMonitor::shared().userVerifiedChecked = true;
        }
        loop->frames(60);
        EXPECT_TRUE(AntiAddictionMonitor::shared().realNameChecked);
        EXPECT_EQ(host->count("startVerified"), reported ? 0 : 1);
    }
}

TEST_F(AntiAddictionMonitorTest, BecomingAMinorAndANewDayClearTheCount) {
    auto& m = monitor(UserVerifiedStat::UnAuth, 40);
    // Turning into a minor starts the day's allowance afresh, so the 40 trial minutes must vanish
    // from the stored count and the play clock alike.
    m.SetUserVerified(UserVerifiedStat::UnderageAuth);
    EXPECT_EQ(AntiAddictionMonitor::CountedMinutes(), 0);
    EXPECT_EQ(m.timing->CurrTime(), 0);
    EXPECT_EQ(prefs().getInt(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE), 1);

    struct Case {
        UserVerifiedStat stat;
        int expected;
    };
    // A new day clears the count for a minor, whose limit is daily. Unverified and adult players
    // keep their 40 minutes.
    for (Case c : {Case{UserVerifiedStat::UnderageAuth, 0}, Case{UserVerifiedStat::UnAuth, 40},
                   Case{UserVerifiedStat::AdultAuth, 40}}) {
        SCOPED_TRACE(static_cast<int>(c.stat));
        TearDown();
        SetUp();
        prefs().setInt(AntiAddictionMonitor::NOW_DAY_SAVE, 20240514);
        monitor(c.stat, 40);
        EXPECT_EQ(AntiAddictionMonitor::CountedMinutes(), c.expected);
    }
}

TEST_F(AntiAddictionMonitorTest, StoredMinutesTrailThePlayClockByAtMostAMinute) {
    auto& m = monitor(UserVerifiedStat::AdultAuth, 0);
    struct Step {
        int untilFrame;
        int minutes;
    };
    // monitor() has already run one frame, so the first step runs 3539 frames to reach frame 3540,
    // which is 59 seconds.
    int frame = 1;
    // Samples lie one second on either side of a full minute, so rounding in the summed frame
    // times can't decide the result.
    for (Step s : {Step{59 * 60, 0}, Step{61 * 60, 1}, Step{119 * 60, 1}, Step{121 * 60, 2}}) {
        loop->frames(s.untilFrame - frame);
        frame = s.untilFrame;
        EXPECT_EQ(AntiAddictionMonitor::CountedMinutes(), s.minutes) << "frame " << frame;
    }
    EXPECT_NEAR(m.timing->CurrTime(), 121.0f, 0.05f);
}

TEST_F(AntiAddictionMonitorTest, FirstStartCreatesTheKeysAndLaterStartsReadStoredLimits) {
    // Only this limit is stored beforehand. It must survive the start and reach the configuration,
    // while the absent keys are created with their defaults.
    prefs().setInt(AntiAddictionMonitor::AUTH_ANTI_TIME_SAVE, 45);
    auto& m = monitor(UserVerifiedStat::UnAuth, 0);
    prefs().deleteKey(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE);
    EXPECT_EQ(Configuration::instance().AuthAntiTime, 45);
    EXPECT_EQ(prefs().getInt(AntiAddictionMonitor::AUTH_ANTI_TIME_WEEKEND_SAVE), 180);
    EXPECT_EQ(prefs().getInt(AntiAddictionMonitor::ANTI_PERIOD_T1_SAVE), 8);
    EXPECT_EQ(prefs().getInt(AntiAddictionMonitor::ANTI_PERIOD_T2_SAVE), 22);
    EXPECT_EQ(prefs().getInt(AntiAddictionMonitor::UNAUTH_ANTI_TIME_SAVE), 60);
    EXPECT_EQ(prefs().getInt(AntiAddictionMonitor::NOW_DAY_SAVE), 20240515);
    EXPECT_EQ(m.userVerified, UserVerifiedStat::UnAuth);

    // A second monitor gives way to the first.
    engine().createObject("Another").addComponent<AntiAddictionMonitor>();
    // The second monitor removes its object by the end of this frame, so the lookup below finds
    // nothing.
    loop->frame();
    EXPECT_EQ(AntiAddictionMonitor::instance(), &m);
    EXPECT_EQ(engine().find("Another"), nullptr);
}

TEST_F(AntiAddictionMonitorTest, AStoredStateOutsideTheEnumerationStartsUnverified) {
    // Seven matches no state. The monitor falls back to unverified and also rewrites the stored
    // value, as 2, so the bad number doesn't return at the next start.
    auto& m = monitor(static_cast<UserVerifiedStat>(7), 0);
    EXPECT_EQ(m.userVerified, UserVerifiedStat::UnAuth);
    EXPECT_EQ(prefs().getInt(AntiAddictionMonitor::USER_VERIFIED_STAT_SAVE), 2);
}

}  // namespace
