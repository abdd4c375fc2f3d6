// The fixture levels solved through the real touch path, in the classic and rotate modes.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "puzzle/GamePlay.h"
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
