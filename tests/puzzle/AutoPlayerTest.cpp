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
    eng::Instances::resetAll();
}

// The puzzle goes away while the autoplayer is in the middle of a move: cleared, laid out
// again with new pieces, or the whole play area destroyed. The run stops and says so; it never
// reads the old pieces again.
TEST(AutoPlayerTest, StopsWhenThePuzzleIsTornDownMidSolve) {
    enum class TearDown { Clear, LayOutAgain, DestroyPlayArea };
    struct Case {
        const char* name;
        TearDown how;
        int atFrame;  // the touch-down is frame 1, the drag follows, then the rest
    };
    const Case cases[] = {
        {"cleared at the touch", TearDown::Clear, 1},
        {"cleared mid drag", TearDown::Clear, 6},
        {"cleared while resting", TearDown::Clear, 20},
        {"cleared after a piece", TearDown::Clear, 60},
        {"laid out again mid drag", TearDown::LayOutAgain, 6},
        {"laid out again while resting", TearDown::LayOutAgain, 20},
        {"play area destroyed mid drag", TearDown::DestroyPlayArea, 6},
        {"play area destroyed while resting", TearDown::DestroyPlayArea, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySim s;
        ASSERT_TRUE(s.Load("SevenSquare", ModeType::Easy, 1));
        GamePlay& play = s.play();
        int frames = 0;
        auto step = [&] {
            s.frame();
            if (++frames != c.atFrame) return;
            switch (c.how) {
                case TearDown::Clear:
                    play.ClearGameData();
                    break;
                case TearDown::LayOutAgain:
                    play.SetLevelData(puzzle_test::FixtureLevels("SevenSquare")[0],
                                      puzzle_test::FixtureOutlines("SevenSquare")[0],
                                      ModeType::Easy, 1, 1);
                    break;
                case TearDown::DestroyPlayArea:
                    eng::Engine::get().destroy(play.gameObject());
                    break;
            }
        };
        AutoPlayer::Result r = AutoPlayer(play, step).Solve();
        EXPECT_FALSE(r.solved);
        EXPECT_NE(r.failure.find("torn down"), std::string::npos) << r.failure;
        // It stops at once rather than waiting out its timeouts on pieces that are gone.
        EXPECT_LE(r.frames, c.atFrame + 2);
    }
}

// The desktop play mode's way: the main scene with its root and screen manager, the puzzle on
// an object of its own and the game screen never opened. The solve logs no error.
TEST(AutoPlayerTest, SolvesBesideTheScreensWithoutAnError) {
    testing_support::Sim sim(testing_support::Sim::Options{false});
    eng::GameObject& host = sim.engine().createObject("PlayMode");
    GamePlay& play = *BuildPlayArea(host).gamePlay;
    play.areaTable = puzzle_test::FixtureAreaError();
    ASSERT_FALSE(play.SetLevelData(puzzle_test::FixtureLevels("SevenSquare")[0],
                                   puzzle_test::FixtureOutlines("SevenSquare")[0], ModeType::Easy,
                                   1, 1)
                     .empty());
    eng::LogCapture log;
    AutoPlayer::Result r = AutoPlayer(play, [&] { sim.frame(); }).Solve();
    EXPECT_TRUE(r.solved) << r.failure;
    sim.seconds(3);  // the outline walk and the glow
    for (const eng::LogLine& line : log.lines())
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}
