// The skip and hint confirmations and the pause screen over a puzzle in play.
#include "PopupFixture.h"
#include "engine/core/Transform.h"
#include "engine/io/PrefStore.h"
#include "screens/PausePanel.h"
#include "screens/SkipConfirmPanel.h"
#include "storage/PlayerFabsDefine.h"

namespace popup_test {
namespace {

// Each test starts with Medium 1-4 open, so the expected stack is Game alone and the selected
// puzzle is 4 until something changes it.
class OverAPuzzle : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        OpenPuzzle(ModeType::Medium, 1, 4);
    }
    // The sound log is cleared after the frame, so a later ButtonSounds() counts only what follows
    // the push, not the pop-up's own entry.
    void Push(UIPanelType t) {
        ui().PushPanel(t);
        sim->frame();
        audio->clearPlayed();
    }
    // A game screen that does not exist counts as taking no input, so the checks fail cleanly
    // instead of following a null pointer.
    bool GameTakesInput() {
        BasePanel* game = ui().TryGetPanel(UIPanelType::Game);
        return game && game->canvasGroup().interactable;
    }
};

TEST_F(OverAPuzzle, ConfirmingASkipSpendsOneAndOpensTheFollowingPuzzle) {
    // Leaves one skip in hand, so that spending it reads back as 0 below.
    facade().skipNum(1);
    Push(UIPanelType::SkipConfirm);
    EXPECT_EQ(panel<SkipConfirmPanel>(UIPanelType::SkipConfirm).tip->text, "Skip this stage ?");
    Tap("confirm_Btn");
    // Both conditions are needed: Game can be on top again while puzzle 4 is still the selected
    // one.
    ASSERT_TRUE(sim->runUntil([&] { return top() == UIPanelType::Game && facade().lv == 5; }, 300));
    EXPECT_EQ(facade().skipNum(), 0);
    EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::Game}));
    EXPECT_EQ(PlayerFabsDefine::GetLvKey("Medium", 1, 4, -1), 0);  // skipped, not passed
    // The fallback is -1, so 0 proves that the key exists: puzzle 5 is unlocked and not yet
    // passed.
    EXPECT_EQ(PlayerFabsDefine::GetLvKey("Medium", 1, 5, -1), 0);
    EXPECT_GE(ButtonSounds(), 1);
}

TEST_F(OverAPuzzle, ClosingAConfirmationSpendsNothing) {
    struct Case {
        UIPanelType type;
        const char* close;
    } cases[] = {
        {UIPanelType::SkipConfirm, "bg/Close_Btn"},
        {UIPanelType::HintConfirm, "bg/Close_Btn"},
        {UIPanelType::HintConfirm, "confirm_Btn"},  // the game's hint call does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        // The counts are read again in each round, so the comparison holds whatever number of
        // skips and hints the player starts with.
        int skips = facade().skipNum(), hints = facade().promptNum();
        Push(c.type);
        Tap(c.close);
        // Gives a delayed effect of the tap time to show before the checks.
        sim->seconds(0.2f);
        EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::Game}));
        EXPECT_EQ(facade().lv, 4);
        EXPECT_EQ(facade().skipNum(), skips);
        EXPECT_EQ(facade().promptNum(), hints);
        EXPECT_TRUE(GameTakesInput());
        EXPECT_EQ(ButtonSounds(), 1);
    }
}

TEST_F(OverAPuzzle, PauseContinueAndHome) {
    Push(UIPanelType::Pause);
    // Game stays on the stack below the pause screen, but its canvas group stops taking input.
    EXPECT_FALSE(GameTakesInput());
    Tap("PausePanel/bg/contiune_Btn");
    EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::Game}));
    EXPECT_TRUE(GameTakesInput());
    EXPECT_EQ(ButtonSounds(), 1);

    Push(UIPanelType::Pause);
    Tap("PausePanel/bg/home_Btn");
    // Home leaves GameStart as the only screen, with neither Pause nor Game below it.
    EXPECT_EQ(stack(), (std::vector<UIPanelType>{UIPanelType::GameStart}));
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(OverAPuzzle, PauseSoundSwitch) {
    // The press that mutes is silent and the press that unmutes is heard, hence 0 sounds for the
    // first case and 1 for the second.
    struct Case {
        bool mutedBefore;
        const char* shown;  // on entry
        const char* after;  // after a press
        int sounds;
    } cases[] = {
        {false, "Sprites/icon/music_on", "Sprites/icon/music_off", 0},
        {true, "Sprites/icon/music_off", "Sprites/icon/music_on", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Set before the push because the icon shown on entry has to reflect it.
        facade().SetMute(c.mutedBefore);
        Push(UIPanelType::Pause);
        PausePanel& pause = panel<PausePanel>(UIPanelType::Pause);
        EXPECT_EQ(pause.SoundSprite(), c.shown);
        Tap("PausePanel/bg/sound_Btn");
        EXPECT_EQ(pause.SoundSprite(), c.after);
        EXPECT_EQ(facade().isMute(), !c.mutedBefore);
        // The stored value runs opposite to isMute(): 1 means sound on. Starting muted, the press
        // unmutes and stores 1.
        EXPECT_EQ(eng::PrefStore::instance().getInt("Voice"), c.mutedBefore ? 1 : 0);
        EXPECT_EQ(ButtonSounds(), c.sounds);
        ui().PopPanel();
    }
}

// Pop-ups that come over others are drawn in front of every screen, older or newer.
TEST_F(OverAPuzzle, PopUpsMoveToTheFront) {
    const UIPanelType popUps[] = {UIPanelType::Pause,      UIPanelType::Jiesuo,
                                  UIPanelType::Comment,    UIPanelType::MovieFree,
                                  UIPanelType::SkipOffer,  UIPanelType::SkipConfirm,
                                  UIPanelType::HintConfirm};
    // Creating every panel first fixes an order in which GameOver comes after all the pop-ups, so
    // a pop-up can be the last sibling only if pushing it moves it there.
    for (UIPanelType t : popUps) ui().GetPanel(t);
    ui().GetPanel(UIPanelType::GameOver);  // created after them all
    for (UIPanelType t : popUps) {
        SCOPED_TRACE(UIPanelTypeName(t));
        Push(t);
        eng::Transform& p = ui().GetTopPanel()->transform();
        // Later siblings are drawn over earlier ones, so the front place is index childCount - 1.
        EXPECT_EQ(p.siblingIndex(), p.parent()->childCount() - 1);
        ui().PopPanel();
    }
}

}  // namespace
}  // namespace popup_test
