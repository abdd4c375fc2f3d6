// The star left where a walker stops.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "outline/OutlineTemplates.h"
#include "outline/WalkerStar.h"

TEST(WalkerStar, SpinsAndShrinksAwayInOneSecond) {
    eng::HeadlessLoop loop;
    OutlineTemplates::Register(loop.engine());
    eng::GameObject* star = loop.engine().instantiate(OutlineTemplates::kStar);
    ASSERT_NE(star, nullptr);
    // The handle is what the test can still ask once the star is destroyed, when the raw pointer
    // no longer may be used.
    auto handle = star->handle();
    loop.seconds(0.5f);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(star->transform().localRotation, 25, 1.5);
    EXPECT_LT(star->transform().localScale.x, 1);
    EXPECT_GT(star->transform().localScale.x, 0);
    loop.seconds(0.49f);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(star->transform().localRotation, 50, 1.5);
    // By now 0.99 s have run; a few more frames carry the star past its full second, after which
    // the handle must read as empty.
    loop.frames(3);
    EXPECT_FALSE(handle);
}
