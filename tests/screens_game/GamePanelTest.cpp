// The game screen: labels and counts, the skip-or-next button, the curtain, the tutorial's
// hold on the controls, hints, pause and resume, leaving, and the solved puzzle's hand-over to
// the level complete screen.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Transform.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/Tangram.h"
#include "screens/ScreenKit.h"
#include "screens_game/GameScreenFixture.h"
#include "storage/AudioManager.h"

namespace {

using GamePanelTest = GameScreenFixture;

// The full clip name as the null backend records it, prefix included, so it can be compared
// directly with the name of each played sound.
const std::string kButtonSound = AudioManager::Sound_Prefix + AudioManager::Sound_Button;

const eng::ui::Text& Label(const eng::Handle<eng::ui::Text>& h) { return *h.get(); }

// The count label sits inside the badge object, so the badge's own active flag is read from the
// label's parent and not from the label.
bool BadgeShown(GamePanel& p) {
    return p.skipNum.get()->transform().parent()->gameObject().activeSelf();
}

std::string SkipIcon(GamePanel& p) { return ScreenKit::ButtonIcon(*p.skipLvBtn.get())->sprite; }

// The first number is the pack and the second the puzzle within it, padded with zeros to three
// digits: 7 becomes 007, while 100 already fills the width. The curtain is not awaited, because
// the label must be right as soon as the screen is pushed.
TEST_F(GamePanelTest, LabelShowsPackAndThreeDigitPuzzle) {
    struct Case {
        ModeType mode;
        int level, lv;
        const char* text;
    } cases[] = {
        {ModeType::Easy, 1, 1, "Level 1 - 001"},
        {ModeType::Medium, 2, 7, "Level 2 - 007"},
        {ModeType::Master, 5, 100, "Level 5 - 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GamePanel& p = Open(c.mode, c.level, c.lv, false);
        EXPECT_EQ(Label(p.modeText).text, c.text);
        // Empties the stack, because Open pushes the game screen and expects nothing beneath it.
        sim.popAllScreens();
    }
}

// Swaps in a backend that only records, then counts button sounds per tap. A control that plays
// none, or plays its sound twice, fails its row.
TEST_F(GamePanelTest, EveryControlPlaysTheButtonSound) {
    auto audio = std::make_shared<eng::NullAudioBackend>();
    eng::Audio::setBackend(audio);
    struct Case {
        const char* control;
        bool nextOpen;
        int sounds;
    } cases[] = {
        {"back_Btn", false, 1},
        {"pause_Btn", false, 1},
        {"prompt_Btn", false, 1},
        {"refresh_Btn", false, 1},
        {"skipLv_Btn", false, 1},
        // Next passes through the level complete screen, whose next plays its own.
        {"skipLv_Btn", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.nextOpen ? " (next)" : ""));
        // Storing a record for puzzle 6 opens it, which turns puzzle 5's button from skip to next.
        // Records outlive popAllScreens, so this row has to come after the skip row for the same
        // button; the other way round, both would see the next form.
        if (c.nextOpen) PlayerFabsDefine::SetLvKey("Easy", 1, 6, 0);
        Open(ModeType::Easy, 1, 5);
        // Cleared after opening, so that sounds made while the screen comes up are not counted.
        audio->clearPlayed();
        ASSERT_TRUE(sim.tap(c.control));
        // The second frame leaves room for the next case to pass through the level complete screen
        // and play that screen's sound as well.
        sim.frames(2);
        int buttons = 0;
        // The comparison adds 1 or 0, so other sounds played by the tap are ignored here.
        for (const auto& played : audio->played()) buttons += played.name == kButtonSound;
        EXPECT_EQ(buttons, c.sounds);
        sim.popAllScreens();
    }
    // The overlay's skip button needs a guided puzzle, and Easy 1-1 is one. The wait ends when the
    // hand exists, which shows that the guide is running.
    Open(ModeType::Easy, 1, 1);
    sim.runUntil([&] { return guide().Hand() != nullptr; }, 120);
    audio->clearPlayed();
    ASSERT_TRUE(sim.tap("GuideMask/Skip_Btn"));
    // Stricter than the loop above: the tap must play exactly one sound of any name. The assertion
    // also protects the index on the next line.
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_EQ(audio->played()[0].name, kButtonSound);
}

// A count of zero is drawn as a plus at size 40, any other count as its digits at size 20. The
// rows with one zero show that the two labels are decided separately.
TEST_F(GamePanelTest, CountLabelsShowTheNumberOrAPlus) {
    struct Case {
        int hints, skips;
        const char *hintText, *skipText;
        int hintSize, skipSize;
    } cases[] = {
        {3, 3, "3", "3", 20, 20},
        {0, 12, "+", "12", 40, 20},
        {1, 0, "1", "+", 20, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hintText + std::string("/") + c.skipText);
        // Both counts are set before opening, since the labels are read straight after the push
        // with no further redraw.
        root().promptNum(c.hints);
        root().skipNum(c.skips);
        GamePanel& p = Open(ModeType::Easy, 1, 5, false);
        EXPECT_EQ(Label(p.promptNum).text, c.hintText);
        EXPECT_EQ(Label(p.promptNum).fontSize, c.hintSize);
        // The number doubles as the condition: 3 and 1 expect the game font, 0 the default one.
        EXPECT_EQ(Label(p.promptNum).font, c.hints ? p.gameFont : p.defualtFont);
        EXPECT_EQ(Label(p.skipNum).text, c.skipText);
        EXPECT_EQ(Label(p.skipNum).fontSize, c.skipSize);
        sim.popAllScreens();
    }
}

// The button has its skip form, with badge and skip icon, only while a following puzzle exists and
// is locked. Puzzle 100 has no successor, so it takes the next form although nothing was unlocked.
TEST_F(GamePanelTest, SkipWhileTheNextPuzzleIsLockedNextOnceItIsOpen) {
    struct Case {
        const char* name;
        int lv;
        bool unlockNext;
        bool skipForm;
    } cases[] = {
        {"99, 100 locked", 99, false, true},
        {"99, 100 open", 99, true, false},
        {"100, last of the pack", 100, false, false},
        {"5, 6 locked", 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For puzzle 99 this writes the record of puzzle 100. It persists into later rows, so the
        // locked row for 99 must stay ahead of the open one; the row for puzzle 5 depends on
        // puzzle 6 and is not affected.
        if (c.unlockNext) PlayerFabsDefine::SetLvKey("Hard", 2, c.lv + 1, 0);
        GamePanel& p = Open(ModeType::Hard, 2, c.lv, false);
        EXPECT_EQ(p.SkipForm(), c.skipForm);
        EXPECT_EQ(BadgeShown(p), c.skipForm);
        EXPECT_EQ(SkipIcon(p), c.skipForm ? GamePanel::kGuoSprite : GamePanel::kNextSprite);
        // Checked on every reopening: a listener left over from an earlier row would make one tap
        // run two actions.
        EXPECT_EQ(p.skipLvBtn.get()->onClick.listenerCount(), 1);
        sim.popAllScreens();
    }
}

// While the curtain is shut the screen is fully visible but lets no touches in, and the play
// component is off. Both switch on only once the curtain has finished opening, not when it starts.
TEST_F(GamePanelTest, TheCurtainOpensAfterItsDelayAndOnlyThenTakesInput) {
    GamePanel& p = Open(ModeType::Easy, 1, 3, false);
    eng::CanvasGroup& group = p.canvasGroup();
    EXPECT_EQ(group.alpha, 1);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_FALSE(play().enabled());
    EXPECT_EQ(p.mask.get()->transform().localScale.x, 1);
    // Half way through its opening, after the template's delay.
    sim.seconds(p.maskTime + p.maskSpeed / 2);
    // The curtain's horizontal scale runs from 1, closed, towards 0. Half way it should be near
    // 0.5, and the wide band leaves room for frame rounding.
    const float half = p.mask.get()->transform().localScale.x;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    EXPECT_FALSE(play().enabled());
    // Plays the remaining half, plus a small margin so that the last frame of the opening is
    // surely included.
    sim.seconds(p.maskSpeed / 2 + 0.05f);
    EXPECT_TRUE(p.CurtainOpen());
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_TRUE(play().enabled());
    EXPECT_EQ(play().PieceCount(), 3);
}

// Only puzzle 1 of pack 1 in Easy and Rotate is guided. The three unguided rows each change one
// thing from Easy 1-1, the mode, the puzzle or the pack, so a condition that forgets one of them
// fails.
TEST_F(GamePanelTest, ControlsAreDeadOnlyOnTheTwoTutorialPuzzles) {
    struct Case {
        ModeType mode;
        int level, lv;
        bool guided;
    } cases[] = {
        {ModeType::Easy, 1, 1, true},    {ModeType::Rotate, 1, 1, true},
        {ModeType::Medium, 1, 1, false}, {ModeType::Easy, 1, 2, false},
        {ModeType::Easy, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeTypeName(c.mode) + " " + std::to_string(c.level) + "-" +
                     std::to_string(c.lv));
        GamePanel& p = Open(c.mode, c.level, c.lv);
        EXPECT_EQ(p.canvasGroup().interactable, !c.guided);
        EXPECT_EQ(guide().enabled(), c.guided);
        EXPECT_EQ(play().tutorial, c.guided ? TutorialType::Guide : TutorialType::None);
        // The tap may be refused or may land without effect; either counts as dead. The top screen
        // is looked at only when the tap went through, and it must be the pause screen exactly
        // when the puzzle is unguided.
        EXPECT_EQ(sim.tap("pause_Btn") && Top() == UIPanelType::Pause, !c.guided);
        sim.popAllScreens();
    }
}

// With no hints left the press leads to the offer screen. The count must stay at 0 rather than
// drop to -1, and the guide must not start.
TEST_F(GamePanelTest, HintWithNoneLeftOpensTheOfferAndSpendsNothing) {
    root().promptNum(0);
    Open(ModeType::Easy, 1, 4);
    ASSERT_TRUE(sim.tap("prompt_Btn"));
    EXPECT_EQ(Top(), UIPanelType::MovieFree);
    EXPECT_EQ(root().promptNum(), 0);
    EXPECT_FALSE(guide().enabled());
}

TEST_F(GamePanelTest, HintSpendsOneAndRevealsTheNextUnplacedPreview) {
    root().promptNum(2);
    GamePanel& p = Open(ModeType::Easy, 1, 4);
    // With piece 0 already in place, the hint has to pass over it and show preview 1.
    PutOnTarget(0);
    ASSERT_TRUE(sim.tap("prompt_Btn"));
    EXPECT_EQ(root().promptNum(), 1);
    EXPECT_EQ(Label(p.promptNum).text, "1");
    EXPECT_EQ(guide().tutorialType, TutorialType::Prompt);
    EXPECT_EQ(play().tutorial, TutorialType::Prompt);
    EXPECT_FALSE(guide().previewShadows[0]->activeSelf());
    EXPECT_TRUE(guide().previewShadows[1]->activeSelf());
    // The preview flashes: its colour's alpha changes over time.
    auto* ghost = guide().previewShadows[1]->getComponent<Tangram>();
    // Only a difference is asserted, since the point in the flash at which the first sample falls
    // is not fixed.
    const float before = ghost->meshRenderer.get()->material->color.a;
    sim.seconds(0.3f);
    EXPECT_NE(ghost->meshRenderer.get()->material->color.a, before);

    // Piece 1 is still not placed, yet the second hint moves on to preview 2 instead of showing
    // preview 1 again, and both stay visible. The count goes from 1 to 0, so the label turns into
    // a plus.
    ASSERT_TRUE(sim.tap("prompt_Btn"));
    EXPECT_EQ(root().promptNum(), 0);
    EXPECT_TRUE(guide().previewShadows[1]->activeSelf());
    EXPECT_TRUE(guide().previewShadows[2]->activeSelf());
    EXPECT_EQ(Label(p.promptNum).text, "+");
}

TEST_F(GamePanelTest, HintWithEveryPieceInPlaceSpendsNothing) {
    root().promptNum(2);
    GamePanel& p = Open(ModeType::Easy, 1, 4);
    for (int i = 0; i < play().PieceCount(); ++i) PutOnTarget(i);
    // The handler is called directly, so the result does not hinge on whether the button accepts a
    // tap at this moment.
    p.OnPromptBtnClick();
    EXPECT_EQ(root().promptNum(), 2);
    for (auto& preview : guide().previewShadows) EXPECT_FALSE(preview->activeSelf());
}

// The count starts at 0, so the label shows a plus before the pause. It can read 1 at the end only
// if resuming redraws it.
TEST_F(GamePanelTest, PauseAndResumeRedrawTheCounts) {
    root().promptNum(0);
    GamePanel& p = Open(ModeType::Easy, 1, 6);
    ASSERT_TRUE(sim.tap("pause_Btn"));
    EXPECT_EQ(Top(), UIPanelType::Pause);
    EXPECT_FALSE(p.canvasGroup().interactable);
    EXPECT_FALSE(play().enabled());
    root().promptNum(1);  // as a watched hint video grants one
    // Popping the pause screen resumes the game screen beneath, which has to restore both the
    // controls and the play component.
    sim.ui().PopPanel();
    EXPECT_TRUE(p.canvasGroup().interactable);
    EXPECT_TRUE(play().enabled());
    EXPECT_EQ(Label(p.promptNum).text, "1");
}

// Open started from an empty stack, so the level list found here was put there by leaving. The
// curtain is back at scale 1, ready to hide the next puzzle.
TEST_F(GamePanelTest, BackGoesToTheLevelListAndClearsThePuzzle) {
    Open(ModeType::Easy, 1, 2);
    ASSERT_TRUE(sim.tap("back_Btn"));
    EXPECT_EQ(sim.ui().StackTypes(), std::vector<UIPanelType>{UIPanelType::Levels});
    EXPECT_EQ(play().PieceCount(), 0);
    EXPECT_EQ(panel().canvasGroup().alpha, 0);
    EXPECT_FALSE(root().tangramPanel->activeSelf());
    EXPECT_EQ(panel().mask.get()->transform().localScale.x, 1);
}

TEST_F(GamePanelTest, RestartSendsThePiecesBackToTheTray) {
    Open(ModeType::Easy, 1, 3);
    AutoPlayer player = Player();
    ASSERT_TRUE(player.Place(0, player.PlanFor(0, {false, false, false})));
    // Without this check the test would pass even if the piece had never left the tray.
    ASSERT_FALSE(play().PieceAt(0)->IsStandby());
    ASSERT_TRUE(sim.tap("refresh_Btn"));
    // The return takes time, so up to 600 frames are allowed. The wait's result is ignored because
    // the next line gives the verdict.
    sim.runUntil([&] { return play().PieceAt(0)->GetState() == TangramState::Standby; }, 600);
    EXPECT_TRUE(play().PieceAt(0)->IsStandby());
}

// Hard belongs to the classic family, which also stores its mode name; Rotate has a record of its
// own. Everything is read after both openings, so a Rotate puzzle overwriting the classic record
// would show.
TEST_F(GamePanelTest, LastPlayedPuzzleIsRecordedPerFamily) {
    Open(ModeType::Hard, 3, 42, false);
    sim.popAllScreens();
    Open(ModeType::Rotate, 2, 9, false);
    EXPECT_EQ(PlayerFabsDefine::GetLastClassicMode(), "Hard");
    EXPECT_EQ(PlayerFabsDefine::GetLastClassicLevel(), 3);
    EXPECT_EQ(PlayerFabsDefine::GetLastClassicLv(), 42);
    EXPECT_EQ(PlayerFabsDefine::GetLastRotateLevel(), 2);
    EXPECT_EQ(PlayerFabsDefine::GetLastRotateLv(), 9);
}

TEST_F(GamePanelTest, SolvedPuzzleFreezesTheScreenThenOpensTheLevelComplete) {
    Open(ModeType::Easy, 1, 3);
    ASSERT_TRUE(Player().Solve().solved);
    // Checked before waiting: the controls must already be dead during the interval before the
    // level complete screen appears.
    EXPECT_FALSE(panel().canvasGroup().interactable);
    EXPECT_TRUE(sim.runUntil([&] { return Top() == UIPanelType::GameOver; }, 1200));
    EXPECT_EQ(play().outlineDraw, OutlineDraw::None);
    // Solving records 1 for the puzzle, as opposed to the 0 the tests above store to open one.
    EXPECT_EQ(PlayerFabsDefine::GetLvKey("Easy", 1, 3, -1), 1);
}

// The guide is stopped first, so finding it enabled afterwards proves that the change of outline
// started it again. The puzzle is still Easy 1-1, hence the controls are dead as well.
TEST_F(GamePanelTest, OutlineDrawThroughTheStackDecidesTheTutorialAgain) {
    GamePanel& p = Open(ModeType::Easy, 1, 1);
    guide().StopGuide();
    ASSERT_FALSE(guide().enabled());
    sim.ui().SetOutlineDraw(OutlineDraw::Complate);
    EXPECT_EQ(play().outlineDraw, OutlineDraw::Complate);
    EXPECT_TRUE(guide().enabled());
    EXPECT_EQ(guide().tutorialType, TutorialType::Guide);
    EXPECT_FALSE(p.canvasGroup().interactable);
}

TEST_F(GamePanelTest, DeveloperLabelsShowOnEveryThirdPressInTestModeOnly) {
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "release");
        root().testMode = testMode;
        GamePanel& p = Open(ModeType::Easy, 1, 8, false);
        // Six presses cover two full rounds: the labels show on press 3, hide on 4 and 5, and show
        // again on 6. In release mode all six leave them hidden.
        for (int press = 1; press <= 6; ++press) {
            p.ShowAreaTest();
            const bool shown = testMode && press % 3 == 0;
            EXPECT_EQ(p.areaTest->activeSelf(), shown) << "press " << press;
            EXPECT_EQ(p.shadowTest->activeSelf(), shown) << "press " << press;
        }
        sim.popAllScreens();
    }
    GamePanel& p = panel();
    // One step is 0.001, so 0.002 becomes 0.003 in the label.
    play().areaError = 0.002f;
    p.AreaTestAdd();
    EXPECT_EQ(
        p.areaTest->transform().find("Text")->gameObject().getComponent<eng::ui::Text>()->text,
        "0.003");
    // Starting below one step takes the value under zero: 0.0005 less 0.001 is -0.0005. It is not
    // clamped, and the label prints it in plain decimals.
    play().preViewError = 0.0005f;
    p.PreTestSub();
    EXPECT_EQ(
        p.shadowTest->transform().find("Text")->gameObject().getComponent<eng::ui::Text>()->text,
        "-0.0005");
}

}  // namespace
