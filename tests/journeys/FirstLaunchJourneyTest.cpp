// First launch: classic goes straight into the guided first puzzle; the player follows the
// hand, the outline is walked, the level complete screen leads to the second puzzle, which
// has working controls, a hint that shows a preview and a skip that moves on.
#include "journeys/JourneyFixture.h"

namespace {

using FirstLaunchJourney = JourneyFixture;

TEST_F(FirstLaunchJourney, GuidedFirstPuzzleThenSecondPuzzleHintAndSkip) {
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    EXPECT_EQ(sim.facade()->promptNum(), 3);
    EXPECT_EQ(sim.facade()->skipNum(), 3);
    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(GameLabel(), "Level 1 - 001");
    EXPECT_EQ(sim.facade()->mode, ModeType::Easy);
    EXPECT_FALSE(Game()->canvasGroup().interactable);
    EXPECT_FALSE(sim.tap("prompt_Btn") && Top() != UIPanelType::Game);

    ASSERT_TRUE(FollowTheHand());
    EXPECT_EQ(Key("Easy", 1, 1), 1);
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));  // after the walkers
    EXPECT_EQ(Key("Easy", 1, 2), 0);
    EXPECT_EQ(eng::PrefStore::instance().getInt(PlayerFabsDefine::PlayedTutorial, 0), 1);

    ASSERT_TRUE(Tap("next_Btn"));
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(GameLabel(), "Level 1 - 002");
    EXPECT_EQ(Stack(), std::vector<UIPanelType>{UIPanelType::Game});
    EXPECT_FALSE(Guide().enabled());
    EXPECT_TRUE(Game()->canvasGroup().interactable);

    // A hint spends one and shows where the first piece goes.
    ASSERT_TRUE(Tap("prompt_Btn"));
    EXPECT_EQ(sim.facade()->promptNum(), 2);
    EXPECT_TRUE(Guide().previewShadows[0]->activeSelf());

    // Puzzle 3 is still locked: the button skips, after a confirmation.
    ASSERT_TRUE(Game()->SkipForm());
    ASSERT_TRUE(Tap("skipLv_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::SkipConfirm));
    ASSERT_TRUE(Tap("confirm_Btn"));
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(GameLabel(), "Level 1 - 003");
    EXPECT_EQ(sim.facade()->skipNum(), 2);
    EXPECT_EQ(Key("Easy", 1, 2), 0);  // skipped, not passed
    EXPECT_EQ(Key("Easy", 1, 3), 0);
    EXPECT_FALSE(Guide().previewShadows[0]->activeSelf());
}

TEST_F(FirstLaunchJourney, ProgressSurvivesARestart) {
    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitPlayable());
    ASSERT_TRUE(FollowTheHand());
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));
    sim.facade()->promptNum(1);

    sim.restart();
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    EXPECT_EQ(Key("Easy", 1, 1), 1);
    EXPECT_EQ(Key("Easy", 1, 2), 0);
    EXPECT_EQ(sim.facade()->promptNum(), 1);  // no second first-launch grant
    // With the first puzzle passed, classic opens the mode selection instead of the tutorial.
    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));
    EXPECT_EQ(Stack(), std::vector<UIPanelType>{UIPanelType::ModeSelect});
}

}  // namespace
