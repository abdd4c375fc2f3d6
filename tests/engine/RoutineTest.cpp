/*
 * Checks when routines resume and what ends them, then calls delayed by name, then the lifetime of
 * what a wait's predicate captures. Worker routines append the current frame number to a list as
 * they resume, so a test steps the loop and reads from the list when each wait ended. Tests of
 * stopping ask the engine for its count of running routines instead, as the owner may be gone by
 * then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessLoop.h"

using namespace eng;

namespace {

struct Worker : Component {
    std::vector<long> marks;
    bool flag = false;
    // Marks the frame before each wait and adds -1 after the last, so a finished run can be told
    // from a stopped one.
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(Time::frameCount());
            co_await nextFrame();
        }
        marks.push_back(-1);
    }
    Routine waitGame(float s) {
        co_await seconds(s);
        marks.push_back(Time::frameCount());
    }
    Routine waitReal(float s) {
        co_await realSeconds(s);
        marks.push_back(Time::frameCount());
    }
    Routine waitFlag() {
        co_await until([this] { return flag; });
        marks.push_back(Time::frameCount());
    }
};

class RoutineTest : public ::testing::Test {
protected:
    HeadlessLoop loop;
    Engine& engine = loop.engine();
    // Relies on the declaration order, since loop and engine must exist before the worker is made.
    Worker& w = engine.createObject("W").addComponent<Worker>();
};

// The first mark, 0, is made inside startRoutine before any frame. Frames 1 and 2 add their
// numbers, and the third resumes after the last wait, so it adds -1.
TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
    w.startRoutine(w.frames(3));
    EXPECT_EQ(w.marks, (std::vector<long>{0}));
    loop.frames(3);
    EXPECT_EQ(w.marks, (std::vector<long>{0, 1, 2, -1}));
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

// With these frame steps 59 frames fall just short of one second and 61 pass it. At scale 0 the
// game wait makes no progress, so it still needs its full second once the scale is back at 1.
TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    Time::setTimeScale(0);
    w.startRoutine(w.waitGame(1));
    w.startRoutine(w.waitReal(1));
    loop.frames(59);
    EXPECT_TRUE(w.marks.empty());
    loop.frames(2);
    ASSERT_EQ(w.marks.size(), 1u);  // the real-time one
    Time::setTimeScale(1);
    loop.frames(61);
    EXPECT_EQ(w.marks.size(), 2u);
}

TEST_F(RoutineTest, UntilResumesOnFirstFrameThePredicateHolds) {
    w.startRoutine(w.waitFlag());
    loop.frames(5);
    EXPECT_TRUE(w.marks.empty());
    w.flag = true;
    loop.frame();
    // Five frames pass with the flag down, so the sixth is the first to see it up.
    EXPECT_EQ(w.marks, (std::vector<long>{6}));
}

TEST_F(RoutineTest, StopsWithItsOwnerAndOnRequest) {
    RoutineId id = w.startRoutine(w.frames(100));
    loop.frames(2);
    w.stopRoutine(id);
    loop.frames(2);
    // One mark at the start and one for each of two frames make 3; the two frames after the stop
    // add none.
    EXPECT_EQ(w.marks.size(), 3u);
    w.startRoutine(w.frames(100));
    engine.destroy(w.gameObject());
    loop.frames(3);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

// Nothing stops the routine by its id here; switching off the owner's object is enough.
TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
    w.startRoutine(w.frames(100));
    w.gameObject().setActive(false);
    loop.frames(2);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

struct Caller : Component {
    int calls = 0;
    void awake() override {
        registerMethod("Ping", [this] { ++calls; });
    }
};

TEST(InvokeTest, DelayedCallsByNameFireOnceRepeatAndCancel) {
    HeadlessLoop loop;
    auto& c = loop.engine().createObject("C").addComponent<Caller>();
    c.invoke("Ping", 0.5f);
    EXPECT_TRUE(c.isInvoking("Ping"));
    // 0.45 seconds falls short of the 0.5 delay, and 0.1 more takes the total to 0.55, past it.
    loop.seconds(0.45f);
    EXPECT_EQ(c.calls, 0);
    loop.seconds(0.1f);
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.isInvoking("Ping"));

    c.invokeRepeating("Ping", 0, 0.25f);
    loop.seconds(1.0f);
    // With no first delay, calls at 0, 0.25, 0.5 and 0.75 make 4, and the earlier single call
    // makes 5. One landing right at 1.0 may or may not fall inside the span, so the check is a
    // lower bound.
    EXPECT_GE(c.calls, 5);
    c.cancelInvoke("Ping");
    int before = c.calls;
    loop.seconds(1.0f);
    EXPECT_EQ(c.calls, before);
}

}  // namespace

namespace {

struct Capturer : eng::Component {
    int hits = 0;
    // The locals live in the coroutine's own frame, which lasts across its waits, so predicates
    // may hold references to them.
    eng::Routine WaitOnLocal() {
        int countdown = 3;
        std::string label = "a label long enough to live on the heap, not in the string";
        // The predicate changes what it reads: countdown goes 2, 1, 0, so it first holds on its
        // third evaluation.
        co_await eng::until([&countdown, &label] { return --countdown <= 0 && !label.empty(); });
        ++hits;
        co_await eng::until([this, &label] { return hits > 0 && label.size() > 10; });
        ++hits;
        // A named predicate that owns a copy of the string, so the wait must keep that copy intact
        // until it has finished with it.
        auto holdsACopy = [label, this] { return hits > 1 && !label.empty(); };
        co_await eng::until(holdsACopy);
        ++hits;
    }
};

TEST(RoutineLifetimeTest, PredicatesCapturingLocalsAndCopiesOutliveTheirWaits) {
    eng::HeadlessLoop loop;
    auto& c = loop.engine().createObject("C").addComponent<Capturer>();
    c.startRoutine(c.WaitOnLocal());
    // Eight frames leave room for the three evaluations of the first wait and for the two short
    // waits after it; 3 hits mean that all of them ended.
    loop.frames(8);
    EXPECT_EQ(c.hits, 3);
}

}  // namespace
