// Work posted to the main thread runs at the next frame; a reset of the process's single
// instances (a restart in the simulator, a new run of a tool) drops what was posted before it,
// as a new process would start with nothing pending.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/platform/headless/HeadlessLoop.h"

namespace {

TEST(MainThreadTest, PostedWorkRunsNextFrameAndNotAfterAReset) {
    int ran = 0;
    {
        eng::HeadlessLoop loop;
        eng::MainThread::post([&] { ++ran; });
        EXPECT_EQ(ran, 0);
        loop.frame();
        EXPECT_EQ(ran, 1);
        eng::MainThread::post([&] { ++ran; });
    }
    eng::Instances::resetAll();
    eng::HeadlessLoop next;
    next.frames(2);
    EXPECT_EQ(ran, 1);
}

}  // namespace
