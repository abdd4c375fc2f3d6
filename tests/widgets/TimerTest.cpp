#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "widgets/Timer.h"
#include "widgets/Timing.h"

using VornikLib::Timer;
using VornikLib::Timing;

namespace {

TEST(TimerTest, RealTimeTimerCompletesEvenWhenGameTimeStands) {
    eng::HeadlessLoop loop;
    eng::Time::setTimeScale(0);
    int done = 0;
    Timer& t = Timer::createTimer("t");
    auto h = t.gameObject().handle();
    t.startTiming(1, [&] { ++done; });
    loop.frames(59);
    EXPECT_EQ(done, 0);
    loop.frames(2);
    EXPECT_EQ(done, 1);
    loop.frame();
    EXPECT_FALSE(h);  // one shot, destroyed after finishing
}

// A loop asleep at rest is asked to wake when the timer ends: at its real end for a real-time
// timer, through the time scale for one on game time.
TEST(TimerTest, ARunningTimerAsksForAFrameAtItsEnd) {
    struct Case {
        bool realTime;
        float timeScale;
        double realLeft;  // after the first 0.25 s of game and real time
    } cases[] = {{true, 1, 0.75}, {true, 0.5f, 0.75}, {false, 1, 0.75}, {false, 0.5f, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.realTime ? "real" : "game") + " time at scale " +
                     std::to_string(c.timeScale));
        eng::HeadlessLoop loop;
        Timer& t = Timer::createTimer("t");
        t.startTiming(
            1, [] {}, nullptr, c.realTime);
        loop.seconds(0.25f);
        eng::Time::setTimeScale(c.timeScale);
        loop.frame();
        EXPECT_NEAR(loop.engine().frameDemand().dueAt - loop.clock().now(),
                    c.realLeft - (c.realTime ? 1 : c.timeScale) / 60.0, 0.02);
        eng::Time::setTimeScale(1);
    }
}

TEST(TimerTest, PauseDelaysCompletionByThePausedTime) {
    eng::HeadlessLoop loop;
    int done = 0;
    Timer& t = Timer::createTimer("t");
    t.startTiming(2, [&] { ++done; });
    loop.frames(30);
    t.pauseTimer();
    loop.clock().advance(5);
    t.connitueTimer();
    loop.frames(88);  // just short of 2 s of running time
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(t.GetLeftTime(), 0, 0.05);
    loop.frames(4);
    EXPECT_EQ(done, 1);
}

TEST(TimerTest, DestoryEndsWithoutRunningTheHandlerAndRepeatRestarts) {
    eng::HeadlessLoop loop;
    int done = 0;
    Timer& t = Timer::createTimer("t");
    t.startTiming(0.5f, [&] { ++done; });
    loop.frames(10);
    t.destory();
    loop.frames(60);
    EXPECT_EQ(done, 0);

    int ticks = 0;
    Timer& r = Timer::createTimer("r");
    r.startTiming(
        0.25f, [&] { ++ticks; }, nullptr, true, true, false);
    loop.frames(62);
    EXPECT_EQ(ticks, 3);
}

TEST(TimerTest, BackgroundPausesTheTimer) {
    eng::HeadlessLoop loop;
    int done = 0;
    Timer& t = Timer::createTimer("t");
    t.startTiming(1, [&] { ++done; });
    loop.engine().setApplicationPaused(true);
    loop.frames(120);
    EXPECT_EQ(done, 0);
    loop.engine().setApplicationPaused(false);
    loop.frames(62);
    EXPECT_EQ(done, 1);
}

TEST(TimingTest, TickAdvancesOneSecondPerSixtyFramesWhateverTheirDuration) {
    eng::HeadlessLoop loop(0.5);  // slow frames do not matter
    eng::Time::setTargetFrameRate(60);
    Timing timing;
    int saves = 0;
    timing.AddSaveHandler([&] { ++saves; });
    timing.TickTiming();
    EXPECT_FLOAT_EQ(timing.CurrTime(), 0);  // not running
    timing.BeginTiming();
    for (int i = 0; i < 60; ++i) timing.TickTiming();
    EXPECT_NEAR(timing.CurrTime(), 1.0f, 1e-4);
    EXPECT_EQ(saves, 60);
    timing.PauseTiming();
    EXPECT_TRUE(timing.IfTimingPause());
    timing.ResetTiming();
    EXPECT_FLOAT_EQ(timing.CurrTime(), 0);
}

TEST(TimingTest, UpdateStopsAtTheEndTimeAndRunsHandlers) {
    Timing timing(1.0f);
    int ends = 0, saves = 0;
    timing.AddTimingHandler([&] { ++ends; });
    timing.AddSaveHandler([&] { ++saves; });
    timing.BeginTiming();
    timing.UpdateTiming(0.6f);
    EXPECT_EQ(ends, 0);
    timing.UpdateTiming(0.6f);
    EXPECT_FLOAT_EQ(timing.CurrTime(), 1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(saves, 3);
}

}  // namespace
