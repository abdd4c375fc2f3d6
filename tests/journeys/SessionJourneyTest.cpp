// A longer session: several puzzles solved one after another, leaving the level complete
// screen each time by one of its buttons. Leaving the game screen tears the puzzle down while
// the frame is still running; the next screen must come up and play on.
#include "journeys/JourneyFixture.h"

namespace {

struct LeaveCase {
    const char* button;
    UIPanelType arrivesAt;
};

class SessionJourney : public JourneyFixture, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // The tutorial passed, so classic opens the mode selection.
    void TutorialDone() {
        PlayerFabsDefine::SetLvKey("Easy", 1, 1, 1);
        PlayerFabsDefine::SetLvKey("Easy", 1, 2, 0);
        eng::PrefStore::instance().setInt(PlayerFabsDefine::PlayedTutorial, 1);
    }
};

TEST_P(SessionJourney, SecondSolvedPuzzleLeavesByEitherButton) {
    TutorialDone();
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));
    ASSERT_TRUE(Tap("5Lv/Easy/Lv1"));
    ASSERT_TRUE(WaitTop(UIPanelType::Levels));
    ASSERT_TRUE(Tap("lvGroup/Lv2"));
    ASSERT_TRUE(WaitPlayable());
    ASSERT_TRUE(SolveWithAutoPlayer());
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));
    ASSERT_TRUE(Tap("next_Btn"));
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(GameLabel(), "Level 1 - 003");
    ASSERT_TRUE(SolveWithAutoPlayer());
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));

    ASSERT_TRUE(Tap(GetParam().button));
    ASSERT_TRUE(WaitTop(GetParam().arrivesAt));
    sim.frames(30);
    EXPECT_EQ(Top(), GetParam().arrivesAt);
    if (GetParam().arrivesAt == UIPanelType::Game) {
        ASSERT_TRUE(WaitPlayable());
        EXPECT_EQ(GameLabel(), "Level 1 - 004");
        EXPECT_TRUE(SolveWithAutoPlayer());
    }
}

INSTANTIATE_TEST_SUITE_P(LevelComplete, SessionJourney,
                         ::testing::Values(LeaveCase{"next_Btn", UIPanelType::Game},
                                           LeaveCase{"level_Btn", UIPanelType::Levels}),
                         [](const auto& info) {
                             return info.param.arrivesAt == UIPanelType::Game ? "Next"
                                                                              : "LevelList";
                         });

}  // namespace
