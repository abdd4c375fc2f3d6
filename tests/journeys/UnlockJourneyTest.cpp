// Unlocks earned by play: the 50th pass of a pack opens the next pack, the 100th classic pass
// opens the rotate mode and its guided first puzzle. The earlier passes are written to the
// progress store as a long session would have left them; the deciding puzzle is solved
// through the screens.
#include "journeys/JourneyFixture.h"

namespace {

class UnlockJourney : public JourneyFixture {
protected:
    // Puzzles 1 .. passed of a pack passed, the next one open.
    void Passed(const std::string& mode, int level, int passed) {
        for (int lv = 1; lv <= passed; ++lv) PlayerFabsDefine::SetLvKey(mode, level, lv, 1);
        if (passed < kPuzzlesPerPack) PlayerFabsDefine::SetLvKey(mode, level, passed + 1, 0);
    }
    // From the start screen into puzzle lv of an Easy pack, through the mode and level lists.
    bool OpenEasy(int level, int lv) {
        return WaitTop(UIPanelType::GameStart) && Tap("classic_Btn") &&
               WaitTop(UIPanelType::ModeSelect) && Tap("5Lv/Easy/Lv" + std::to_string(level)) &&
               WaitTop(UIPanelType::Levels) && Tap("lvGroup/Lv" + std::to_string(lv)) &&
               WaitPlayable();
    }
};

TEST_F(UnlockJourney, FiftiethPassOfAPackOpensTheNextPack) {
    Passed("Easy", 1, 49);
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));
    ASSERT_TRUE(Tap("5Lv/Easy/Lv2"));
    ASSERT_TRUE(WaitTop(UIPanelType::Jiesuo));  // still locked: the unlock notice
    ASSERT_TRUE(Tap("ok_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));

    ASSERT_TRUE(Tap("5Lv/Easy/Lv1"));
    ASSERT_TRUE(WaitTop(UIPanelType::Levels));
    ASSERT_TRUE(Tap("lvGroup/Lv50"));
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(GameLabel(), "Level 1 - 050");
    ASSERT_TRUE(SolveWithAutoPlayer());
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));
    EXPECT_EQ(Key("Easy", 1, 50), 1);
    EXPECT_EQ(Key("Easy", 2, 1), 0);

    ASSERT_TRUE(Tap("level_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::Levels));
    ASSERT_TRUE(Tap("back_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));
    ASSERT_TRUE(Tap("5Lv/Easy/Lv2"));
    ASSERT_TRUE(WaitTop(UIPanelType::Levels));
    ASSERT_TRUE(Tap("lvGroup/Lv1"));
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(GameLabel(), "Level 2 - 001");
}

TEST_F(UnlockJourney, HundredthClassicPassOpensTheRotateModeAndItsGuidedFirstPuzzle) {
    Passed("Easy", 1, 99);
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    ASSERT_TRUE(Tap("rotate_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::Jiesuo));
    ASSERT_TRUE(Tap("ok_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));

    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));
    ASSERT_TRUE(Tap("5Lv/Easy/Lv1"));
    ASSERT_TRUE(WaitTop(UIPanelType::Levels));
    ASSERT_TRUE(Tap("lvGroup/Lv100"));
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(GameLabel(), "Level 1 - 100");
    EXPECT_FALSE(Game()->SkipForm());  // the last of a pack always shows next
    ASSERT_TRUE(SolveWithAutoPlayer());
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));
    EXPECT_EQ(Key("Rotate", 1, 1), 0);
    // Puzzle 100 of pack 2 is not open yet: next leads back to the mode selection.
    ASSERT_TRUE(Tap("next_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));
    ASSERT_TRUE(Tap("back_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));

    ASSERT_TRUE(Tap("rotate_Btn"));
    ASSERT_TRUE(WaitPlayable());
    EXPECT_EQ(sim.facade()->mode, ModeType::Rotate);
    EXPECT_EQ(GameLabel(), "Level 1 - 001");
    EXPECT_TRUE(Guide().enabled());
    EXPECT_EQ(Play().tutorial, TutorialType::Guide);
    ASSERT_TRUE(FollowTheHand());
    EXPECT_EQ(Key("Rotate", 1, 1), 1);
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));
    EXPECT_EQ(Key("Rotate", 1, 2), 0);
}

TEST_F(UnlockJourney, PauseThenHome) {
    Passed("Easy", 1, 4);
    ASSERT_TRUE(OpenEasy(1, 5));
    ASSERT_TRUE(Tap("pause_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::Pause));
    EXPECT_FALSE(Play().enabled());
    ASSERT_TRUE(Tap("home_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    EXPECT_EQ(Stack(), std::vector<UIPanelType>{UIPanelType::GameStart});
    EXPECT_EQ(Play().PieceCount(), 0);
    EXPECT_FALSE(sim.facade()->tangramPanel->activeSelf());
}

TEST_F(UnlockJourney, BackFromTheGameAndTheLevelList) {
    Passed("Easy", 1, 2);
    ASSERT_TRUE(OpenEasy(1, 3));
    ASSERT_TRUE(Tap("back_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::Levels));
    EXPECT_EQ(Stack(), std::vector<UIPanelType>{UIPanelType::Levels});
    EXPECT_EQ(Play().PieceCount(), 0);
    ASSERT_TRUE(Tap("back_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::ModeSelect));
    ASSERT_TRUE(Tap("back_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    // And in again: the same puzzle opens ready to play.
    ASSERT_TRUE(OpenEasy(1, 3));
    EXPECT_EQ(GameLabel(), "Level 1 - 003");
    EXPECT_EQ(Play().PieceCount(), static_cast<int>(Play().lv.tangrams.size()));
}

}  // namespace
