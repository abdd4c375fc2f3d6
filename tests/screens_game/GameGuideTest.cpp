// The guided tutorial on the real first puzzles, and its stops.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "puzzle/Tangram.h"
#include "screens_game/GameScreenFixture.h"
#include "tutorial/HandAction.h"
#include "tutorial/HandTapAnimation.h"

namespace {

// The helpers read the live state at every call, so their answers may change after a frame. Hand()
// is null before the guide begins and after it ends; HandPos() may be used only in between.
class GameGuideTest : public GameScreenFixture {
protected:
    HandAction* Hand() { return guide().Hand(); }
    eng::Vec2 PiecePos(int i) { return play().PieceAt(i)->Position2D(); }
    eng::Vec2 HandPos() { return Hand()->transform().position().xy(); }
    // Looks at the whole chain of parents, so a tip inside a hidden parent counts as hidden.
    bool TipShown() { return panel().guideTip->gameObject().activeInHierarchy(); }
    const std::string& TipText() { return panel().guideTip->text; }
    // Places the guided piece through real touches onto its target.
    bool PlaceGuided() {
        // Kept as a copy, because placing the piece can already move the guide on to the next one.
        const int i = guide().tangramIndex;
        AutoPlayer player = Player();
        std::vector<bool> filled(play().PieceCount(), false);
        // With no guided piece the index is negative, and the result is false without a touch
        // being made.
        return i >= 0 && player.Place(i, {i, 0});
    }
    void StepUntilGuided(int index) {
        // Waits for the index and the hand together, since callers use Hand() right away. The
        // outcome is not passed on, so a test that depends on the index has to check it.
        sim.runUntil([&] { return guide().tangramIndex == index && Hand(); }, 240);
    }
};

TEST_F(GameGuideTest, TheHandComesOneSecondAfterTheScreenOpensAndShowsTheFirstDrag) {
    Open(ModeType::Easy, 1, 1, false);
    // Stops just short of the second and then, at 1.1 seconds, just past it, so both a hand that
    // comes too early and one that comes too late are noticed.
    sim.seconds(0.9f);
    EXPECT_EQ(Hand(), nullptr);
    sim.seconds(0.2f);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_EQ(guide().tangramIndex, 0);
    EXPECT_EQ(guide().curGuideType, GuideType::Move);
    // The play side holds its own index and guide type, and both must agree with the guide's.
    EXPECT_EQ(play().guidingIndex, 0);
    EXPECT_EQ(play().curGuideType, GuideType::Move);
    EXPECT_EQ(Hand()->startPos, PiecePos(0));
    // It ends where the finger must be for the lifted piece to sit on its place.
    EXPECT_EQ(Hand()->endPos,
              play().tangramShadowPos[0] - eng::Vec2(0, play().PieceAt(0)->LiftHeight()));
    EXPECT_TRUE(guide().previewShadows[0]->activeSelf());
    // The guided piece is in front of the others.
    const float z0 = play().PieceAt(0)->transform().localPosition.z;
    // A smaller z is nearer to the viewer, so piece 0 must lie below all the others in value.
    for (int i = 1; i < play().PieceCount(); ++i)
        EXPECT_LT(z0, play().PieceAt(i)->transform().localPosition.z);
    sim.frame();
    EXPECT_EQ(TipText(), "Drag and Drop");
    EXPECT_TRUE(TipShown());
    EXPECT_TRUE(guide().guideMask->activeSelf());
    // The hand moves toward the target.
    const float before = eng::Vec2::distance(HandPos(), play().tangramShadowPos[0]);
    sim.seconds(0.5f);
    // Only the direction is checked, not a position, so the test does not depend on the speed of
    // the hand.
    EXPECT_LT(eng::Vec2::distance(HandPos(), play().tangramShadowPos[0]), before);
}

TEST_F(GameGuideTest, TouchingAnotherPieceNeitherHidesTheHandNorPicksThePiece) {
    Open(ModeType::Easy, 1, 1);
    StepUntilGuided(0);
    // Touches are given in screen coordinates while pieces report world positions, hence the
    // conversion.
    const eng::Vec2 other = sim.worldToScreen(PiecePos(1));
    sim.touchDown(other);
    sim.frame();
    EXPECT_TRUE(Hand()->gameObject().activeSelf());
    EXPECT_FALSE(guide().clickTg);
    EXPECT_EQ(play().PieceAt(1)->GetState(), TangramState::Standby);
    // A press alone might not count as taking the piece, so it is also dragged 120 pixels and let
    // go; it must still be resting in its place.
    sim.touchMove(other + eng::Vec2{0, 120});
    sim.frame();
    sim.touchUp(other + eng::Vec2{0, 120});
    sim.frames(2);
    EXPECT_TRUE(play().PieceAt(1)->IsStandby());
    EXPECT_EQ(guide().tangramIndex, 0);
}

TEST_F(GameGuideTest, TheFingerDownHidesTheTipAndTheHand) {
    // The tip must be showing before the touch, or its absence afterwards would prove nothing.
    Open(ModeType::Easy, 1, 1);
    StepUntilGuided(0);
    sim.frame();
    ASSERT_TRUE(TipShown());
    sim.touchDown(sim.worldToScreen(PiecePos(0)));
    sim.frames(2);
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(Hand()->gameObject().activeSelf());
    sim.touchUp(sim.worldToScreen(PiecePos(0)));
    // Let go in the tray, the piece flies back; the hand returns once it has landed.
    EXPECT_TRUE(sim.runUntil([&] { return Hand()->gameObject().activeSelf(); }, 240));
    EXPECT_EQ(play().PieceAt(0)->GetState(), TangramState::Standby);
    EXPECT_TRUE(TipShown());
}

TEST_F(GameGuideTest, EachPlacedPieceHandsTheGuideToTheNextUntilTheGuideEnds) {
    Open(ModeType::Easy, 1, 1);
    const int n = play().PieceCount();
    // Pieces are guided in the order of their indices, so the step number is also the expected
    // index.
    for (int step = 0; step < n; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        StepUntilGuided(step);
        ASSERT_EQ(guide().tangramIndex, step);
        EXPECT_TRUE(guide().previewShadows[step]->activeSelf());
        EXPECT_EQ(Hand()->endPos,
                  play().tangramShadowPos[step] - eng::Vec2(0, play().PieceAt(step)->LiftHeight()));
        // Stops the test on failure, because each later step needs this piece in place.
        ASSERT_TRUE(PlaceGuided());
    }
    EXPECT_TRUE(play().isVictory);
    // Gives the guide time to notice the win and clean up before its end state is read.
    sim.frames(2);
    EXPECT_EQ(guide().tutorialType, TutorialType::None);
    EXPECT_FALSE(guide().enabled());
    EXPECT_EQ(Hand(), nullptr);
    EXPECT_FALSE(guide().guideMask->activeSelf());
    // -1 means that no piece is being guided.
    EXPECT_EQ(play().guidingIndex, -1);
    EXPECT_EQ(eng::PrefStore::instance().getInt(PlayerFabsDefine::PlayedTutorial, 0), 1);
}

TEST_F(GameGuideTest, APieceDroppedShortIsGuidedAgain) {
    Open(ModeType::Easy, 1, 1);
    StepUntilGuided(0);
    // Lift the guided piece, carry it onto the silhouette but away from its place, let go.
    const eng::Vec2 from = sim.worldToScreen(PiecePos(0));
    // Six world units below the piece's own place, too far off for it to settle there.
    const eng::Vec2 to = sim.worldToScreen(play().tangramShadowPos[0] + eng::Vec2{0, -6});
    sim.touchDown(from);
    sim.frame();
    // The finger moves in ten equal parts with a frame after each, so at k = 5 it is halfway. The
    // game sees a real drag and not a single jump.
    for (int k = 1; k <= 10; ++k) {
        sim.touchMove(from + (to - from) * (k / 10.0f));
        sim.frame();
    }
    sim.touchUp(to);
    // Waits until the piece has flown back and rests again; the frames after it let the guide
    // react.
    sim.runUntil([&] { return play().PieceAt(0)->GetState() == TangramState::Standby; }, 600);
    sim.frames(3);
    EXPECT_EQ(guide().tangramIndex, 0);
    EXPECT_EQ(guide().curGuideType, GuideType::Move);
    EXPECT_TRUE(Hand()->gameObject().activeSelf());
}

// The first piece is placed by a drag to get to piece 1, which lies turned. The guide then asks
// for a tap and, once the piece is turned right, for a drag of the same piece.
TEST_F(GameGuideTest, RotateTutorialAsksForATapWhereThePieceIsTurned) {
    Open(ModeType::Rotate, 1, 1);
    StepUntilGuided(0);
    ASSERT_TRUE(PlaceGuided());
    StepUntilGuided(1);
    ASSERT_EQ(guide().tangramIndex, 1);
    EXPECT_TRUE(guide().isRotate(1));
    EXPECT_EQ(guide().curGuideType, GuideType::Click);
    EXPECT_EQ(play().curGuideType, GuideType::Click);
    // For a tap the hand stays over the piece and plays its tapping animation instead of
    // travelling to a target.
    EXPECT_FALSE(Hand()->HasMove());
    EXPECT_TRUE(Hand()->gameObject().getComponent<HandTapAnimation>()->GetBool("Play"));
    EXPECT_EQ(Hand()->startPos, PiecePos(1));
    sim.frame();
    EXPECT_EQ(TipText(), "Tap to Rotate");
    // A drag is refused while a tap is asked for; the tap turns the piece, then a drag is asked.
    const eng::Vec2 at = sim.worldToScreen(PiecePos(1));
    sim.tapScreen(at);
    // The switch from Click to Move marks the end of the turn, so no fixed time is needed.
    sim.runUntil([&] { return guide().curGuideType == GuideType::Move; }, 240);
    EXPECT_EQ(guide().tangramIndex, 1);
    EXPECT_FALSE(guide().isRotate(1));
    EXPECT_TRUE(Hand()->HasMove());
}

TEST_F(GameGuideTest, TheGuidesSkipButtonEndsTheGuideAndGivesTheControlsBack) {
    GamePanel& p = Open(ModeType::Easy, 1, 1);
    StepUntilGuided(0);
    // While the guide runs, the panel's controls are locked, yet the skip button must still
    // answer.
    ASSERT_FALSE(p.canvasGroup().interactable);
    ASSERT_TRUE(sim.tap("GuideMask/Skip_Btn"));
    EXPECT_EQ(guide().tutorialType, TutorialType::None);
    EXPECT_EQ(Hand(), nullptr);
    EXPECT_FALSE(guide().guideMask->activeSelf());
    // Stopping by the button also takes the preview away, unlike a hint that ends by itself, whose
    // preview stays.
    EXPECT_FALSE(guide().previewShadows[0]->activeSelf());
    EXPECT_EQ(play().tutorial, TutorialType::None);
    EXPECT_TRUE(p.canvasGroup().interactable);
    // Any piece may now be taken.
    sim.touchDown(sim.worldToScreen(PiecePos(2)));
    sim.frames(2);
    EXPECT_NE(play().PieceAt(2)->GetState(), TangramState::Standby);
}

TEST_F(GameGuideTest, PlayedTutorialIsWrittenAtTheFirstStopOnly) {
    Open(ModeType::Easy, 1, 2);
    // Opening the screen alone must not write the key; the first stop does that.
    EXPECT_FALSE(eng::PrefStore::instance().hasKey(PlayerFabsDefine::PlayedTutorial));
    sim.popAllScreens();  // leaving the screen stops the guide
    EXPECT_EQ(eng::PrefStore::instance().getInt(PlayerFabsDefine::PlayedTutorial, 0), 1);
    // 7 is a marker that the guide itself would not write. If the second stop wrote again, it
    // would turn into 1.
    eng::PrefStore::instance().setInt(PlayerFabsDefine::PlayedTutorial, 7);
    Open(ModeType::Easy, 1, 1);
    guide().StopGuide();
    EXPECT_EQ(eng::PrefStore::instance().getInt(PlayerFabsDefine::PlayedTutorial, 0), 7);
}

TEST_F(GameGuideTest, AHintFollowsThePlayerUntilTheHintedPieceIsIn) {
    // Grants three hints before the screen opens, so the button has something to spend.
    root().promptNum(3);
    Open(ModeType::Easy, 1, 5);
    ASSERT_TRUE(sim.tap("prompt_Btn"));
    // Longer than the second after which the tutorial's hand appears, so its absence is not just a
    // delay.
    sim.seconds(1.1f);
    EXPECT_EQ(Hand(), nullptr);  // a hint has no hand
    EXPECT_TRUE(guide().enabled());
    EXPECT_EQ(guide().tangramIndex, 0);
    AutoPlayer player = Player();
    // The plan for piece 0 is made with an all-false list, as no place is filled yet.
    ASSERT_TRUE(player.Place(0, player.PlanFor(0, std::vector<bool>(play().PieceCount()))));
    sim.frames(3);
    EXPECT_EQ(guide().tutorialType, TutorialType::None);
    EXPECT_FALSE(guide().enabled());
    EXPECT_TRUE(guide().previewShadows[0]->activeSelf());  // shown previews stay
}

}  // namespace
