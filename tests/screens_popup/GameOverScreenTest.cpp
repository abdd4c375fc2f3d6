// The level complete screen as the player meets it: the band and buttons slide in, the shine
// sweeps the title, and next, retry and level list lead where they should.
#include "PopupFixture.h"
#include "engine/core/Transform.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "screens/GameOverPanel.h"
#include "screens/GamePanel.h"
#include "storage/PlayerFabsDefine.h"

namespace popup_test {
namespace {

float LocalX(const eng::Component* c) { return c->transform().localPosition.x; }

class GameOverScreen : public PopupFixture {
protected:
    // Goes through GetPanel, so the panel can also be read after it has left the stack, as the
    // exit tests do.
    GameOverPanel& over() { return panel<GameOverPanel>(UIPanelType::GameOver); }
    // A solved puzzle on the game screen with the level complete band over it.
    void Complete(ModeType mode, int level, int lv) {
        // The order matters: opening selects the puzzle, Solved marks that selection as passed,
        // and only then may the screen come up.
        OpenPuzzle(mode, level, lv);
        Solved(true);
        ui().PushPanel(UIPanelType::GameOver);
        // Outlasts the entry slides, which are finished by 0.55 seconds, so the buttons are in
        // their resting places when a test taps them.
        sim->seconds(0.6f);
    }
};

TEST_F(GameOverScreen, PartsSlideInOnEntryAndBackOutOnExit) {
    Select(ModeType::Easy, 1, 5);
    ui().PushPanel(UIPanelType::GameOver);
    GameOverPanel& p = over();
    EXPECT_EQ(p.passText->text, "Completed");
    EXPECT_EQ(audio->played().back().name, "Sounds/pass the level");
    sim->seconds(0.25f);
    // Strictly between the start at -640 and the rest position at 0, so the text is seen on its
    // way rather than jumping.
    EXPECT_GT(LocalX(p.passText.get()), -640);
    EXPECT_LT(LocalX(p.passText.get()), 0);
    sim->seconds(0.3f);
    EXPECT_FLOAT_EQ(LocalX(p.passText.get()), 0);
    EXPECT_FLOAT_EQ(LocalX(p.nextBtn.get()), 0);
    EXPECT_FLOAT_EQ(LocalX(p.levelBtn.get()), -80);
    EXPECT_FLOAT_EQ(LocalX(p.retryBtn.get()), 80);
    EXPECT_FLOAT_EQ(p.bg->transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(p.canvasGroup().alpha, 1);

    ui().PopPanel();
    // No time runs between the pop and these checks, so the exit must put everything back at once.
    // The parts return to their starting places off to the sides and the band to zero width, ready
    // for the next entry.
    EXPECT_FLOAT_EQ(p.canvasGroup().alpha, 0);
    EXPECT_FALSE(p.canvasGroup().blocksRaycasts);
    EXPECT_FLOAT_EQ(LocalX(p.passText.get()), -640);
    EXPECT_FLOAT_EQ(LocalX(p.nextBtn.get()), 640);
    EXPECT_FLOAT_EQ(LocalX(p.levelBtn.get()), -810);
    EXPECT_FLOAT_EQ(LocalX(p.retryBtn.get()), -640);
    EXPECT_EQ(p.bg->transform().localScale, (eng::Vec3{0, 1, 0}));
}

TEST_F(GameOverScreen, ExitMidwayStopsTheSlides) {
    Select(ModeType::Easy, 1, 5);
    ui().PushPanel(UIPanelType::GameOver);
    sim->seconds(0.2f);
    ui().PopPanel();
    // At 0.2 seconds the slides were still under way. One that was not stopped would carry its
    // part away from the start during this half second.
    sim->seconds(0.5f);
    EXPECT_FLOAT_EQ(LocalX(over().passText.get()), -640);
    EXPECT_FLOAT_EQ(over().bg->transform().localScale.x, 0);
}

TEST_F(GameOverScreen, ShineSweepsTheTitleThenWaitsTwoSeconds) {
    Select(ModeType::Easy, 1, 5);
    ui().PushPanel(UIPanelType::GameOver);
    sim->frame();
    eng::Transform& shine = over().specular->transform();
    // The sweep takes about one second and the wait two, so the next sweep begins near 3 seconds.
    // The checks fall at about 1.05 and 2.85, still at rest, and at 3.35, moving again.
    sim->seconds(1.05f);
    EXPECT_FLOAT_EQ(shine.localPosition.x, -300);  // swept to 200, then back to the start
    sim->seconds(1.8f);
    EXPECT_FLOAT_EQ(shine.localPosition.x, -300);
    sim->seconds(0.5f);
    EXPECT_GT(shine.localPosition.x, -300);
}

TEST_F(GameOverScreen, APopUpAboveFreezesItAndHidesTheShine) {
    Select(ModeType::Easy, 1, 5);
    ui().PushPanel(UIPanelType::GameOver);
    ui().PushPanel(UIPanelType::Comment);
    EXPECT_FALSE(over().canvasGroup().interactable);
    // The shine's object is switched off as a whole, apart from the canvas group that stops the
    // input, and both must come back when the pop-up closes.
    EXPECT_FALSE(over().specular->activeSelf());
    ui().PopPanel();
    EXPECT_TRUE(over().canvasGroup().interactable);
    EXPECT_TRUE(over().specular->activeSelf());
}

TEST_F(GameOverScreen, RateButtonInvitesUntilThePlayerHasRated) {
    Select(ModeType::Easy, 1, 5);
    ui().PushPanel(UIPanelType::GameOver);
    sim->seconds(0.6f);
    // Drops the sounds of the entry, so the count below covers the rate button alone.
    audio->clearPlayed();
    Tap("GameOverPanel/bg/rate_Btn");
    EXPECT_EQ(top(), UIPanelType::Comment);
    EXPECT_EQ(ButtonSounds(), 1);
    Tap("bg/comment_Btn");
    EXPECT_EQ(top(), UIPanelType::GameOver);
    // Rating closes the pop-up and also takes the button away, so the player is not invited again.
    EXPECT_FALSE(over().rateBtn->gameObject().activeSelf());
}

TEST_F(GameOverScreen, NextLeadsToTheFollowingPuzzlePackOrMode) {
    // A levelAfter or lvAfter of 0 means that the value is not checked for that case. Cases share
    // one preference store, so the one that needs Easy pack 3 shut must stand before the one that
    // unlocks it.
    struct Case {
        const char* name;
        ModeType mode;
        int level, lv;
        bool nextPackOpen;  // puzzle 100 of the following pack unlocked
        UIPanelType lands;
        ModeType modeAfter;
        int levelAfter, lvAfter;  // checked when landing on a puzzle or a level list
    } cases[] = {
        {"within a pack", ModeType::Medium, 2, 7, false, UIPanelType::Game, ModeType::Medium, 2, 8},
        {"last pack of Hard", ModeType::Hard, 5, 100, false, UIPanelType::ModeSelect,
         ModeType::Expert, 0, 0},
        {"last pack of Master", ModeType::Master, 5, 100, false, UIPanelType::ModeSelect,
         ModeType::Master, 0, 0},
        {"last pack of Rotate", ModeType::Rotate, 5, 100, false, UIPanelType::RotateMode,
         ModeType::Rotate, 0, 0},
        {"pack 2 with pack 3 still shut", ModeType::Easy, 2, 100, false, UIPanelType::ModeSelect,
         ModeType::Easy, 0, 0},
        {"pack 2 with pack 3 open to its end", ModeType::Easy, 2, 100, true, UIPanelType::Levels,
         ModeType::Easy, 3, 0},
        {"rotate pack 1 with pack 2 shut", ModeType::Rotate, 1, 100, false, UIPanelType::RotateMode,
         ModeType::Rotate, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the screen where the previous case landed, so each case opens its puzzle
        // from an empty stack.
        sim->popAllScreens();
        if (c.nextPackOpen) {
            // Must be written before the tap on next, which depends on the state of the following
            // pack. For Easy pack 2 this unlocks Easy-3-1 and Easy-3-100.
            PlayerFabsDefine::SetLvKey(ModeTypeName(c.mode), c.level + 1, 1, 0);
            PlayerFabsDefine::SetLvKey(ModeTypeName(c.mode), c.level + 1, 100, 0);
        }
        Complete(c.mode, c.level, c.lv);
        // Counted beforehand and compared as an increase, because the way to the next screen may
        // add further sounds.
        int sounds = ButtonSounds();
        Tap("next_Btn");
        // The result is not used: after a timeout the next check fails and names the screen that
        // is really on top.
        sim->runUntil([&] { return top() == c.lands; }, 120);
        EXPECT_EQ(top(), c.lands);
        EXPECT_FALSE(ui().ExistPanel(UIPanelType::GameOver));
        EXPECT_EQ(facade().mode, c.modeAfter);
        if (c.levelAfter) {
            EXPECT_EQ(facade().level, c.levelAfter);
        }
        if (c.lvAfter) {
            EXPECT_EQ(facade().lv, c.lvAfter);
        }
        EXPECT_GT(ButtonSounds(), sounds);
    }
}

TEST_F(GameOverScreen, LevelListButtonOpensThePacksList) {
    Complete(ModeType::Easy, 1, 3);
    Tap("level_Btn");
    // Both the level complete screen and the game below it are gone.
    EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::Levels}));
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(GameOverScreen, RetryFadesOutResetsThePuzzleAndComesBackClear) {
    OpenPuzzle(ModeType::Medium, 1, 2);
    GamePlay* play = dynamic_cast<GamePanel*>(ui().GetPanel(UIPanelType::Game))->Play();
    ASSERT_NE(play, nullptr);
    // The player is handed a callback that runs one frame, so the game advances while the pieces
    // are being moved.
    AutoPlayer player(*play, [this] { sim->frame(); });
    ASSERT_TRUE(player.Solve().solved);
    // Here the screen is not pushed by the test; solving the puzzle has to bring it up by itself.
    ASSERT_TRUE(sim->runUntil([&] { return top() == UIPanelType::GameOver; }, 1200));
    sim->seconds(0.6f);
    audio->clearPlayed();

    Tap("retry_Btn");
    EXPECT_EQ(ButtonSounds(), 1);
    // Stops taking touches right after the press, so a second tap cannot land during the fade.
    EXPECT_FALSE(over().canvasGroup().blocksRaycasts);
    sim->seconds(0.15f);
    // Partway through, the mask is already darkening while the screen is still there.
    EXPECT_GT(over().mask->color.a, 0);
    EXPECT_TRUE(ui().ExistPanel(UIPanelType::GameOver));
    sim->seconds(0.5f);
    EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::Game}));
    // The mask must be clear again by the time the screen has gone, or the next entry would start
    // darkened.
    EXPECT_FLOAT_EQ(over().mask->color.a, 0);
    EXPECT_EQ(facade().lv, 2);
    // The play object is the one taken before the solve, so the puzzle is reset in place, with
    // every piece back on standby.
    for (int i = 0; i < play->PieceCount(); ++i) EXPECT_TRUE(play->PieceAt(i)->IsStandby()) << i;
    EXPECT_EQ(play->outlineDraw, OutlineDraw::Complate);
}

}  // namespace
}  // namespace popup_test
