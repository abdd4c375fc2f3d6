/*
 * Exercises tweens, sphere triggers, the game clock and the local calendar, with a headless loop
 * standing in for real frames. A frame advances game time by 1/60 s, so the tests turn frame
 * counts into seconds and compare tweened values and callback counts with results worked out by
 * hand. The tween tests share one float through the fixture, while the trigger and time tests
 * build a loop of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SphereTrigger.h"
#include "engine/core/Tween.h"
#include "engine/platform/headless/HeadlessLoop.h"

using namespace eng;

namespace {

class TweenTest : public ::testing::Test {
protected:
    HeadlessLoop loop;
    float value = 0;
    // The tween reads and writes value through lambdas that capture this. Linear easing keeps the
    // value proportional to elapsed time, so a tween from 0 to 10 over 1 s stands at 5 after 30
    // frames.
    TweenHandle floatTween(float end, float duration) {
        return Tweens::floatTo([this] { return value; }, [this](float v) { value = v; }, end,
                               duration)
            .setEase(Ease::Linear);
    }
};

TEST_F(TweenTest, LinearTweenReachesEndAndCompletesOnce) {
    int completes = 0, starts = 0;
    auto t = floatTween(10, 1).onStart([&] { ++starts; }).onComplete([&] { ++completes; });
    loop.frames(30);
    EXPECT_NEAR(value, 5, 0.01);
    EXPECT_TRUE(t.isPlaying());
    // Makes 61 frames in all, one more than the second needs, so rounding in the summed steps
    // cannot leave the tween just short of its end.
    loop.frames(31);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, DelayPauseAndKill) {
    auto t = floatTween(1, 1).setDelay(0.5f);
    // 29 frames are about 0.483 s, still inside the 0.5 s delay.
    loop.frames(29);
    EXPECT_FLOAT_EQ(value, 0);
    t.pause();
    // Two seconds is longer than delay and duration together, so a tween that kept running while
    // paused would show.
    loop.frames(120);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    // The pause does not count: 29 + 30 frames are 0.983 s, less the 0.5 s delay leaves 0.483,
    // within 0.02 of a half.
    loop.frames(30);
    EXPECT_NEAR(value, 0.5, 0.02);
    t.kill();
    loop.frames(60);
    EXPECT_NEAR(value, 0.5, 0.02);
    value = 0;
    bool done = false;
    // kill(true) jumps to the end value and fires onComplete at once, with no frame run; the plain
    // kill() above leaves the value where it stood.
    floatTween(3, 1).onComplete([&] { done = true; }).kill(true);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, EasesHitTheirEnds) {
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutQuad, Ease::InOutQuart, Ease::OutBack,
                   Ease::OutBounce, Ease::OutElastic}) {
        EXPECT_NEAR(evaluateEase(e, 0), 0, 1e-5);
        EXPECT_NEAR(evaluateEase(e, 1), 1, 1e-5);
    }
    EXPECT_LT(evaluateEase(Ease::InSine, 0.5f), 0.5f);
    EXPECT_GT(evaluateEase(Ease::OutQuad, 0.5f), 0.5f);
}

TEST_F(TweenTest, TransformTweenDiesWithItsObject) {
    GameObject& o = loop.engine().createObject("Piece");
    auto t = Tweens::moveLocal(o.transform(), {3, 0, 0}, 1);
    // The handle is dropped, so only the engine's active count below can show that this tween
    // ended too.
    Tweens::scale(o.transform(), {2, 2, 1}, 1);
    loop.frames(10);
    // Both tweens have 50 of their 60 frames left, so only the object's destruction can explain
    // their end.
    loop.engine().destroy(o);
    loop.frames(2);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(loop.engine().activeTweenCount(), 0u);
}

TEST_F(TweenTest, ColorTweenAndYoyoLoops) {
    Color c{1, 0, 0, 0};
    // Two loops of 0.5 s with yoyo: alpha climbs to 1 by frame 30 and is back at 0 by frame 60.
    Tweens::to<Color>([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0, 0, 1}, 0.5f)
        .setEase(Ease::Linear)
        .setLoops(2, true);
    loop.frames(30);
    EXPECT_NEAR(c.a, 1, 0.01);
    loop.frames(30);
    EXPECT_NEAR(c.a, 0, 0.01);
}

struct Watcher : Component {
    int enters = 0, stays = 0, exits = 0;
    void onTriggerEnter(SphereTrigger&) override { ++enters; }
    void onTriggerStay(SphereTrigger&) override { ++stays; }
    void onTriggerExit(SphereTrigger&) override { ++exits; }
};

TEST(TriggerTest, EnterStayExitOncePerFrame) {
    HeadlessLoop loop;
    Engine& e = loop.engine();
    GameObject& a = e.createObject("A");
    // The radii add up to 1, so the spheres are apart at distance 5 and overlap at 0.9.
    a.addComponent<SphereTrigger>().radius = 0.5f;
    auto& wa = a.addComponent<Watcher>();
    GameObject& b = e.createObject("B");
    b.addComponent<SphereTrigger>().radius = 0.5f;
    auto& wb = b.addComponent<Watcher>();
    b.transform().localPosition = {5, 0, 0};
    loop.frame();
    EXPECT_EQ(wa.enters, 0);
    b.transform().localPosition = {0.9f, 0, 0};
    loop.frame();
    EXPECT_EQ(wa.enters, 1);
    EXPECT_EQ(wb.enters, 1);
    // The frame of entry counts as an enter and not as a stay, so three more frames give exactly
    // three stays.
    loop.frames(3);
    EXPECT_EQ(wa.stays, 3);
    b.transform().localPosition = {5, 0, 0};
    loop.frame();
    EXPECT_EQ(wa.exits, 1);
    EXPECT_EQ(wb.exits, 1);
    loop.frame();
    EXPECT_EQ(wa.exits, 1);
}

TEST(TimeTest, FixedStepsGiveExactGameAndRealTime) {
    HeadlessLoop loop;
    Time::setTargetFrameRate(60);
    loop.frames(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    loop.clock().advance(5);  // a stall: real time jumps, game time does not
    // Real time becomes 1 s of frames, 5 s of stall and one more frame; game time gains only the
    // frame, 61/60 in all.
    loop.frame();
    EXPECT_NEAR(Time::realtimeSinceStartup(), 6.0 + 1.0 / 60, 1e-6);
    EXPECT_NEAR(Time::time(), 61.0 / 60, 1e-4);
}

TEST(LocalClockTest, CalendarPartsAndWeekdays) {
    // Weekdays count from Sunday as 0, so Saturday 26 December 2026 is 6 and the next day 0. The
    // last case is a leap day.
    struct Case {
        int y, m, d, weekday;
    } cases[] = {{2026, 12, 22, 2}, {2026, 12, 26, 6}, {2026, 12, 27, 0}, {2024, 2, 29, 4}};
    for (auto c : cases) {
        LocalDateTime t = makeLocalDateTime(c.y, c.m, c.d, 21, 30);
        EXPECT_EQ(t.weekday, c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.hour, 21);
    }
    FixedLocalClock clock(makeLocalDateTime(2026, 1, 1, 8));
    EXPECT_EQ(clock.now().hour, 8);
}

}  // namespace
