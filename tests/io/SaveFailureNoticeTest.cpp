// The "progress cannot be saved" notice reaches the game once per run, on the main thread,
// whenever the game starts listening.
#include <gtest/gtest.h>

#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/io/SaveFailureNotice.h"

namespace {

using eng::MainThread;
using eng::SaveFailureNotice;

// Each test starts and ends on fresh instances, so no notice or listener carries over into the
// next. Most listeners capture locals of the test body by reference, and those are gone by the
// time TearDown drains, so a test must deliver any notice it has queued before its body ends.
class SaveFailureNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Instances::resetAll(); }
    void TearDown() override {
        MainThread::drain();
        eng::Instances::resetAll();
    }
};

TEST_F(SaveFailureNoticeTest, ManyReportsReachTheListenerOnceAtTheNextFrame) {
    int heard = 0;
    SaveFailureNotice::listen([&] { ++heard; });
    SaveFailureNotice::report();
    SaveFailureNotice::report();
    EXPECT_EQ(heard, 0) << "not from inside the failing write";
    MainThread::drain();
    // A report after delivery must add nothing: heard went from 0 to 1 in the drain above and has
    // to stay there after the next one.
    SaveFailureNotice::report();
    MainThread::drain();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(SaveFailureNotice::reported());
}

TEST_F(SaveFailureNoticeTest, AReportBeforeAnyoneListensIsHeardByTheFirstListener) {
    SaveFailureNotice::report();
    MainThread::drain();
    int first = 0, second = 0;
    int token = SaveFailureNotice::listen([&] { ++first; });
    // The game's main scene built again before the notice came through: the new one hears it.
    SaveFailureNotice::stopListening(token);
    // No drain has run since the first listener registered, so the notice is still undelivered and
    // passes to this one.
    SaveFailureNotice::listen([&] { ++second; });
    MainThread::drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    SaveFailureNotice::listen([&] { ++first; });
    MainThread::drain();
    EXPECT_EQ(first, 0) << "once per run";
}

TEST_F(SaveFailureNoticeTest, AStaleTokenDoesNotRemoveTheCurrentListener) {
    int heard = 0;
    int old = SaveFailureNotice::listen([] {});
    // Listening again replaces the earlier listener, which leaves its token stale.
    SaveFailureNotice::listen([&] { ++heard; });
    SaveFailureNotice::stopListening(old);
    SaveFailureNotice::report();
    MainThread::drain();
    EXPECT_EQ(heard, 1);
}

TEST_F(SaveFailureNoticeTest, ANewRunStartsUntold) {
    SaveFailureNotice::report();
    // Resetting the instances stands for a new launch: the earlier report must neither show as
    // reported nor reach a listener that registers afterwards.
    eng::Instances::resetAll();
    EXPECT_FALSE(SaveFailureNotice::reported());
    int heard = 0;
    SaveFailureNotice::listen([&] { ++heard; });
    MainThread::drain();
    EXPECT_EQ(heard, 0);
}

}  // namespace
