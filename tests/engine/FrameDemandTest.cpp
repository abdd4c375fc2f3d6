// What the engine tells a sleeping loop: work that looks at every frame keeps it awake, timed
// work gives the real-clock time it falls due (game time through the time scale), and nothing
// left means it may sleep as long as it likes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/SphereTrigger.h"
#include "engine/core/Tween.h"
#include "engine/platform/headless/HeadlessLoop.h"

using namespace eng;

namespace {

// Starts no timed or per-frame work by itself, so the demand a test reads comes from what that
// test sets going. Each routine sits in one kind of wait.
struct Busy : Component {
    bool flag = false;
    // Has no end, so once started it is waiting for a next frame whenever the demand is read.
    Routine nextFrames() {
        for (;;) co_await nextFrame();
    }
    Routine waitFlag() {
        co_await until([this] { return flag; });
    }
    Routine waitGame(float s) { co_await seconds(s); }
    Routine waitReal(float s) { co_await realSeconds(s); }
    void awake() override {
        // The body is empty because the tests read when the call is due, not what it does; the
        // name must be registered for invoke to have a target.
        registerMethod("Later", [] {});
    }
};

// The due time when no timed work is left. Infinity equals itself exactly, so EXPECT_EQ serves
// here where finite times need EXPECT_NEAR.
constexpr double kNever = std::numeric_limits<double>::infinity();

class FrameDemandTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the two frames already include the
    // busy component.
    FrameDemandTest() {
        loop.clock().set(10);  // the real clock does not start at the game's zero
        loop.frames(2);        // the busy component has started
    }
    // Asks the engine afresh on each call, so a test can change something and see the new answer
    // without running a frame.
    FrameDemand demand() { return loop.engine().frameDemand(); }

    HeadlessLoop loop;
    // Must stay declared after loop, whose engine creates it.
    Busy& busy = loop.engine().createObject("Busy").addComponent<Busy>();
};

TEST_F(FrameDemandTest, NothingScheduledMaySleepForEver) {
    EXPECT_FALSE(demand().everyFrame);
    EXPECT_EQ(demand().dueAt, kNever);
}

// Two frames bring each case to a quiet state, which the ASSERT confirms; the demand that follows
// can then come only from the case's own start function. No frame runs between the two readings,
// so the work is still pending when the second is taken.
TEST(FrameDemand, WorkThatLooksAtEveryFrameKeepsTheLoopAwake) {
    struct Case {
        std::string what;
        std::function<void(Engine&, Busy&)> start;
    };
    const std::vector<Case> cases = {
        {"a routine waiting a frame", [](Engine&, Busy& b) { b.startRoutine(b.nextFrames()); }},
        {"a routine waiting for a condition",
         [](Engine&, Busy& b) { b.startRoutine(b.waitFlag()); }},
        {"a playing tween, in its delay too",
         [](Engine&, Busy& b) {
             // The tween is read straight after it is made, so it is still inside its two seconds
             // of delay and must count as playing all the same.
             Tweens::moveLocal(b.transform(), {1, 0, 0}, 5).setDelay(2);
         }},
        {"a scene load",
         [](Engine& e, Busy&) {
             e.registerScene({"Next", 3, [] {}});
             e.loadSceneAsync("Next");
         }},
        {"a component that has not started yet",
         [](Engine& e, Busy&) { e.createObject("New").addComponent<Busy>(); }},
        {"work posted for the main thread", [](Engine&, Busy&) { MainThread::post([] {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A loop for each case keeps the routines, tweens and objects of one case out of the next.
        HeadlessLoop loop;
        Busy& busy = loop.engine().createObject("Busy").addComponent<Busy>();
        loop.frames(2);
        ASSERT_FALSE(loop.engine().frameDemand().everyFrame);
        c.start(loop.engine(), busy);
        EXPECT_TRUE(loop.engine().frameDemand().everyFrame);
        // The posting queue is reached through static calls, not through the loop, so it is
        // emptied by hand before the next case begins.
        MainThread::drain();
    }
}

// Each item is added with an earlier due time than the one before, 3, 2, 0.5 and then 0.25 seconds
// from now, so the answer must move to the earliest each time. It then moves back as they are used
// up: one frame drops the request and leaves 0.5, and half a second more runs the call and leaves
// the game wait at 2.
TEST_F(FrameDemandTest, TimedWorkIsDueAtItsRealTime) {
    const double now = loop.clock().now();
    busy.startRoutine(busy.waitReal(3));
    EXPECT_NEAR(demand().dueAt, now + 3, 1e-9);
    busy.startRoutine(busy.waitGame(2));
    EXPECT_NEAR(demand().dueAt, now + 2, 1e-6);
    busy.invoke("Later", 0.5f);
    EXPECT_NEAR(demand().dueAt, now + 0.5, 1e-6);
    loop.engine().requestFrameAt(now + 0.25);
    EXPECT_NEAR(demand().dueAt, now + 0.25, 1e-9);
    EXPECT_FALSE(demand().everyFrame);
    // A request holds until the next step; the others until their work has run.
    loop.frame();
    EXPECT_NEAR(demand().dueAt, now + 0.5, 1e-6);
    loop.seconds(0.5f);
    EXPECT_NEAR(demand().dueAt, now + 2, 1e-6);
}

// One game second at scale 0.5 takes 1 / 0.5 = 2 real seconds. At scale 0 that call can't fall due
// at all, so the answer is infinity, not a division by zero or a stale time.
TEST_F(FrameDemandTest, GameTimeWorkFollowsTheTimeScale) {
    const double now = loop.clock().now();
    busy.invoke("Later", 1);
    Time::setTimeScale(0.5f);
    EXPECT_NEAR(demand().dueAt, now + 2, 1e-6);
    Time::setTimeScale(0);
    EXPECT_EQ(demand().dueAt, kNever) << "the game clock stands still";
    busy.startRoutine(busy.waitReal(1));
    EXPECT_NEAR(demand().dueAt, now + 1, 1e-9) << "real time runs on";
    // The scale is set through a static call, so it is put back and the test does not end with the
    // game clock stopped.
    Time::setTimeScale(1);
}

// Two spheres of radius 1 touch while their centres are less than 2 apart. Moving B to x = 5 parts
// them, and the demand must then fall away.
TEST_F(FrameDemandTest, TouchingTriggersAskForEveryFrame) {
    GameObject& a = loop.engine().createObject("A");
    a.addComponent<SphereTrigger>().radius = 1;
    GameObject& b = loop.engine().createObject("B");
    b.addComponent<SphereTrigger>().radius = 1;
    loop.frame();
    EXPECT_TRUE(demand().everyFrame);
    b.transform().localPosition = {5, 0, 0};
    loop.frames(2);
    EXPECT_FALSE(demand().everyFrame);
}

// The due times of 3 and 1 seconds must both go once their work is stopped or cancelled, or the
// loop would wake for nothing. A paused tween has nothing to advance, so it does not ask for
// frames either.
TEST_F(FrameDemandTest, DoneStoppedAndCancelledWorkIsNotWaitedFor) {
    RoutineId r = busy.startRoutine(busy.waitReal(3));
    busy.invoke("Later", 1);
    loop.engine().stopRoutine(r);
    busy.cancelInvoke("Later");
    EXPECT_EQ(demand().dueAt, kNever);
    TweenHandle t = Tweens::moveLocal(busy.transform(), {1, 0, 0}, 1);
    t.pause();
    EXPECT_FALSE(demand().everyFrame);
    t.kill();
}

TEST(MainThreadWake, PostingFromAnotherThreadWakesTheLoop) {
    int wakes = 0;
    MainThread::setWaker([&] { ++wakes; });
    // The join orders the other thread's increment before the read below, so a plain int is enough
    // for the counter. Nothing has drained the queue yet, so the wake comes from the post itself
    // and the work is still pending.
    std::thread([] { MainThread::post([] {}); }).join();
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(MainThread::pending());
    // The waker holds a reference to the local counter, so it is removed before that counter goes
    // out of scope.
    MainThread::setWaker(nullptr);
    MainThread::drain();
    EXPECT_FALSE(MainThread::pending());
}

}  // namespace
