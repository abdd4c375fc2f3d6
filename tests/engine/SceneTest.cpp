/*
 * Checks how the engine swaps scenes, running a headless loop frame by frame so that each test
 * decides when a frame ends. The fixture registers three scenes whose loaders each create one
 * named object, so looking that object up shows whose content is present. loadSceneNow sets up the
 * starting scene at once, while loadScene and loadSceneAsync take effect only as frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessLoop.h"

using namespace eng;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loaders go through Engine::get(), so it must return the engine owned by loop, or
        // find() on the fixture's reference would miss these objects.
        engine.registerScene({"boot", 0, [] { Engine::get().createObject("BootThing"); }});
        engine.registerScene({"main", 1, [] { Engine::get().createObject("GameFacade"); }});
        engine.registerScene({"splash", 2, [] { Engine::get().createObject("Splash"); }});
    }
    HeadlessLoop loop;
    // Bound to the engine inside loop, so loop has to be declared first: members are initialised
    // in declaration order.
    Engine& engine = loop.engine();
};

TEST_F(SceneTest, SyncLoadReplacesObjectsAtEndOfFrame) {
    engine.loadSceneNow("boot");
    EXPECT_NE(engine.find("BootThing"), nullptr);
    ASSERT_TRUE(engine.loadScene(1));
    EXPECT_NE(engine.find("BootThing"), nullptr);  // not yet: at the end of the frame
    loop.frame();
    loop.frames(2);
    EXPECT_EQ(engine.find("BootThing"), nullptr);
    EXPECT_NE(engine.find("GameFacade"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "main");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndCompletes) {
    engine.loadSceneNow("boot");
    auto op = engine.loadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    bool completed = false;
    op->completed = [&] { completed = true; };
    EXPECT_FALSE(op->isDone);
    loop.frame();
    EXPECT_GT(op->progress, 0);
    EXPECT_FALSE(op->isDone);
    loop.runUntil([&] { return op->isDone; }, 10);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_NE(engine.find("GameFacade"), nullptr);
}

TEST_F(SceneTest, AsyncLoadWaitsForActivation) {
    auto op = engine.loadSceneAsync("main");
    op->allowSceneActivation = false;
    // While activation is held back, progress stops at 0.9 however many frames pass; once it is
    // allowed again, one frame finishes the load.
    loop.frames(5);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    loop.frame();
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadsWithTheirChildren) {
    engine.loadSceneNow("boot");
    GameObject& monitor = engine.createObject("ApplicationMonitor");
    GameObject& child = engine.createObject("Child", &monitor.transform());
    engine.dontDestroyOnLoad(child);  // marks the whole tree through its root
    engine.loadScene("splash");
    loop.frame();
    // Comparing addresses shows that the very same objects survived, not new ones under the old
    // names.
    EXPECT_EQ(engine.find("ApplicationMonitor"), &monitor);
    EXPECT_EQ(engine.find("ApplicationMonitor/Child"), &child);
    EXPECT_EQ(engine.find("BootThing"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsALoggedErrorAndNothingChanges) {
    engine.loadSceneNow("boot");
    LogCapture log;
    EXPECT_FALSE(engine.loadScene("nowhere"));
    EXPECT_EQ(engine.loadSceneAsync(42), nullptr);
    // Runs a frame so that a load queued by either refused call would take effect and show in the
    // active scene.
    loop.frame();
    EXPECT_TRUE(log.contains("nowhere"));
    EXPECT_EQ(engine.activeSceneName(), "boot");
}

}  // namespace
