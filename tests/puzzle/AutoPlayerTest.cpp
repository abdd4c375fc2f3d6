// The fixture levels solved through the real touch path, in the classic and rotate modes.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "puzzle/GamePlay.h"
#include "puzzle/PlayArea.h"
#include "puzzle/Tangram.h"
#include "storage/PlayerFabsDefine.h"

using puzzle_test::PlaySim;

TEST(AutoPlayerTest, SolvesEveryFixtureInBothModes) {
    struct Case {
        const char* fixture;
        ModeType mode;
        int lv;
    };
    const Case cases[] = {
        {"TwoTriangles", ModeType::Easy, 1}, {"TwoTriangles", ModeType::Rotate, 2},
        {"SevenSquare", ModeType::Easy, 1},  {"SevenSquare", ModeType::Rotate, 2},
        {"Notch", ModeType::Medium, 1},      {"Notch", ModeType::Rotate, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + ModeTypeName(c.mode));
        PlaySim s;
        ASSERT_TRUE(s.Load(c.fixture, c.mode, c.lv));
        AutoPlayer::Result r = s.autoSolve();
        EXPECT_TRUE(r.solved) << r.failure;
        EXPECT_EQ(r.placed, s.play().PieceCount());
        EXPECT_EQ(PlayerFabsDefine::GetLvKey(ModeTypeName(c.mode), 1, c.lv, -1), 1);
    }
}

// The content verifier's way: a bare engine with no application root or screens.
TEST(AutoPlayerTest, SolvesWithoutTheApplicationRoot) {
    eng::Instances::resetAll();
    eng::Screen::set(750, 1334);
    eng::Input::instance().reset();
    {
        eng::HeadlessLoop loop;
        eng::GameObject& host = loop.engine().createObject("Verifier");
        GamePlay& play = *BuildPlayArea(host).gamePlay;
        play.areaTable = puzzle_test::FixtureAreaError();
        ASSERT_FALSE(play.SetLevelData(puzzle_test::FixtureLevels("SevenSquare")[1],
                                       puzzle_test::FixtureOutlines("SevenSquare")[1],
                                       ModeType::Rotate, 3, 2)
                         .empty());
        auto step = [&] {
            loop.frame();
            eng::Input::instance().beginFrame();
        };
        step();
        AutoPlayer::Result r = AutoPlayer(play, step).Solve();
        EXPECT_TRUE(r.solved) << r.failure;
        // The outline walk runs with no screen stack to tell; nothing breaks.
        loop.seconds(3);
    }
    eng::Input::instance().reset();
    eng::Instances::resetAll();
}
