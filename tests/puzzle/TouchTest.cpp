// The finger on the play area: picking, tapping to turn, dragging, dropping with and without
// the snap preview, and the tutorial's gates.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/ImmediateDraw.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"

using eng::Vec2;
using puzzle_test::PlaySim;

namespace {

Vec2 middle(const Tangram& t) {
    Vec2 c;
    auto v = t.GetVertsAbsPos(0, {}, t.transform().localScale.x);
    for (auto p : v) c += p;
    return c / static_cast<float>(v.size());
}

int count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "Sounds/" + name));
}

}  // namespace

TEST(TouchTest, TheEarlierPieceWinsWhenPolygonsOverlap) {
    PlaySim s;
    ASSERT_TRUE(s.Load("Notch", ModeType::Easy, 1));
    // Square 1 lies over square 0 and is drawn in front of it.
    s.piece(1).transform().localPosition =
        s.piece(0).transform().position() + eng::Vec3(0.3f, 0, -1);
    const Vec2 both = middle(s.piece(0)) + Vec2(0.25f, 0);
    ASSERT_EQ(s.piece(1).IsClickRect(both), 2);
    s.down(both);
    s.frame();
    EXPECT_EQ(s.play().CurrentPiece(), &s.piece(0));
}

TEST(TouchTest, OutsideEveryPolygonTheNearestBoxWins) {
    PlaySim s;
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Easy, 1));
    // The two triangles fill one box between them; with the second's box moved half a unit to
    // the right, the strip between the two long sides lies in both boxes but in neither piece.
    Tangram& a = s.piece(0);
    Tangram& b = s.piece(1);
    auto box = [](const Tangram& t) {
        return Tools::ShapeRect(t.GetVertsAbsPos(0, {}, t.transform().localScale.x)).position;
    };
    b.Move(box(a) - box(b) + Vec2(0.5f, 0));
    const Vec2 q = box(a) + Vec2(0.25f, 0);
    ASSERT_EQ(a.IsClickRect(q), 1);
    ASSERT_EQ(b.IsClickRect(q), 1);
    const int nearer =
        Vec2::distance(a.Position2D(), q) < Vec2::distance(b.Position2D(), q) ? 0 : 1;
    s.down(q);
    s.frame();
    EXPECT_EQ(s.play().CurrentPiece(), &s.piece(nearer));
}

TEST(TouchTest, ATapTurnsATrayPieceInTheRotateModeOnly) {
    struct Case {
        ModeType mode;
        float move;
        float turned;
        bool dragged;
    };
    const Case cases[] = {
        {ModeType::Rotate, 0.04f, 45, false},  // a jitter stays a tap
        {ModeType::Rotate, 0.3f, 0, true},     // a drag lifts instead
        {ModeType::Easy, 0.04f, 0, false},     // no turning in the classic modes
    };
    PlaySim s;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << ModeTypeName(c.mode) << " " << c.move);
        ASSERT_TRUE(s.Load("TwoTriangles", c.mode, 1));
        Tangram& t = s.piece(0);
        const Vec2 at = middle(t);
        s.down(at);
        s.frame();
        s.move(at + Vec2(c.move, 0));
        s.frame();
        EXPECT_EQ(s.play().isDrag, c.dragged);
        s.up(at + Vec2(c.move, 0));
        s.frame();
        EXPECT_FLOAT_EQ(t.rotateAngle, c.turned);
        EXPECT_EQ(s.play().isSpin, c.turned != 0);
        EXPECT_EQ(count(s.sounds(), "rotate"), c.turned != 0 ? 1 : 0);
        EXPECT_EQ(s.play().lastSelectIndex, 0);
        s.seconds(2);
        EXPECT_TRUE(t.IsStandby());
    }
}

TEST(TouchTest, AFreeDropStaysWhereItFitsAndFliesBackOtherwise) {
    struct Case {
        const char* what;
        Vec2 miss;            // from the exact spot
        bool placeNeighbour;  // square 0 already on the target square 1 is dropped on
        bool stays;
    };
    const Case cases[] = {
        {"inside the silhouette", {0, 0}, false, true},
        {"sticking out", {0.5f, 0}, false, false},
        {"overlapping a placed piece", {0, 0}, true, false},
    };
    PlaySim s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(s.Load("Notch", ModeType::Easy, 1));
        int onto = 1;
        if (c.placeNeighbour) {
            s.piece(0).transform().localPosition = eng::Vec3(s.exactSpot(0, 0), 0);
            onto = 0;
        }
        Tangram& t = s.piece(1);
        const Vec2 from = middle(t);
        s.down(from);
        s.frame();
        s.seconds(0.3f);
        // No rest before the release, so no preview is shown.
        const Vec2 by = s.exactSpot(1, onto) + c.miss - t.Position2D();
        for (int k = 1; k <= 6; ++k) {
            s.move(from + by * (k / 6.0f));
            s.frame();
        }
        s.up(from + by);
        s.frame();
        EXPECT_FALSE(s.play().preViewShadow);
        EXPECT_EQ(t.GetState(), c.stays ? TangramState::Activated : TangramState::Frozening);
        EXPECT_EQ(count(s.sounds(), "reset"), c.stays ? 0 : 1);
        EXPECT_EQ(count(s.sounds(), "put"), 0);
        EXPECT_FALSE(s.play().isVictory);
    }
}

TEST(TouchTest, ReleasedWithAPreviewNearItsTargetItLandsExactlyThere) {
    PlaySim s;
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Easy, 1));
    Tangram& t = s.piece(0);
    const Vec2 from = middle(t);
    s.down(from);
    s.frame();
    s.seconds(0.3f);
    const Vec2 by = s.exactSpot(0, 0) + Vec2(0.06f, -0.04f) - t.Position2D();
    for (int k = 1; k <= 6; ++k) {
        s.move(from + by * (k / 6.0f));
        s.frame();
    }
    s.seconds(0.2f);  // the finger rests: the preview shows
    ASSERT_TRUE(s.play().preViewShadow);
    eng::GameObject* ghost = s.play().preViewShadow.get();
    EXPECT_NEAR(ghost->transform().position().z - t.transform().position().z, GamePlay::kGhostDepth,
                1e-4);
    s.up(from + by);
    s.frame();
    EXPECT_EQ(t.GetState(), TangramState::Set);
    EXPECT_TRUE(t.Position2D().exactEqual(s.play().tangramShadowPos[0]));
    EXPECT_EQ(count(s.sounds(), "put"), 1);
    EXPECT_FALSE(s.play().preViewShadow);
    EXPECT_EQ(t.outlineColor, t.color);
}

TEST(TouchTest, APreviewThatDriftsOutOfRangeGoes) {
    PlaySim s;
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Easy, 1));
    Tangram& t = s.piece(0);
    const Vec2 from = middle(t);
    s.down(from);
    s.frame();
    s.seconds(0.3f);
    Vec2 by = s.exactSpot(0, 0) + Vec2(0.2f, 0) - t.Position2D();
    s.move(from + by);
    s.frame();
    s.seconds(0.2f);
    ASSERT_TRUE(s.play().preViewShadow);
    // Far from any corner: no snap, and the old preview is out of range.
    s.move(from + by + Vec2(0, -3));
    s.frame();
    s.seconds(0.2f);
    EXPECT_FALSE(s.play().preViewShadow);
}

TEST(TouchTest, ThePickedPieceComesToTheFrontAndAloneShowsItsOutline) {
    PlaySim s;
    ASSERT_TRUE(s.Load("Notch", ModeType::Easy, 1));
    Tangram& picked = s.piece(2);
    s.down(middle(picked));
    s.frame();
    s.seconds(0.3f);
    for (int i = 0; i < 4; ++i) {
        if (i == 2) continue;
        EXPECT_LT(picked.transform().position().z, s.piece(i).transform().position().z) << i;
        EXPECT_EQ(s.piece(i).outlineColor, s.piece(i).color);
    }
    EXPECT_EQ(picked.outlineColor, eng::Color::white());
    // Outlines are drawn in the immediate pass unless hidden or the tutorial guides.
    struct Case {
        OutlineDraw draw;
        TutorialType tutorial;
        bool drawn;
    };
    for (const Case& c : {Case{OutlineDraw::Complate, TutorialType::None, true},
                          Case{OutlineDraw::Inter, TutorialType::Prompt, true},
                          Case{OutlineDraw::None, TutorialType::None, false},
                          Case{OutlineDraw::Complate, TutorialType::Guide, false}}) {
        s.play().outlineDraw = c.draw;
        s.play().tutorial = c.tutorial;
        eng::ImmediateDraw::clear();
        eng::Engine::get().immediateDrawPass();
        EXPECT_EQ(!eng::ImmediateDraw::quads().empty(), c.drawn);
    }
}

TEST(TouchTest, TheGuidedTutorialGatesPickingMovingAndTurning) {
    PlaySim s;
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Rotate, 2));
    GamePlay& p = s.play();
    p.SetGuide(TutorialType::Guide);
    // Before a guide step, not even the guided piece can be picked.
    p.SetGuidingStep(1, GuideType::None);
    s.down(middle(s.piece(1)));
    s.frame();
    EXPECT_EQ(p.CurrentPiece(), nullptr);
    s.up(middle(s.piece(1)));
    s.frame();

    p.SetGuidingStep(1, GuideType::Click);
    s.down(middle(s.piece(0)));
    s.frame();
    EXPECT_EQ(p.CurrentPiece(), nullptr);  // not the guided piece
    s.up(middle(s.piece(0)));
    s.frame();

    const Vec2 at = middle(s.piece(1));
    const Vec2 before = s.piece(1).Position2D();
    s.down(at);
    s.frame();
    EXPECT_EQ(p.CurrentPiece(), &s.piece(1));
    s.move(at + Vec2(1, 0));
    s.frame();
    EXPECT_EQ(s.piece(1).Position2D(), before);  // moves are ignored in a click step
    s.up(at + Vec2(1, 0));
    s.frame();
    EXPECT_FLOAT_EQ(s.piece(1).rotateAngle, 45);
}

TEST(TouchTest, TheRotateButtonTurnsThePieceReleasedLast) {
    PlaySim s;
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Rotate, 2));
    s.play().TangramRotate();  // nothing released yet
    EXPECT_FLOAT_EQ(s.piece(0).rotateAngle + s.piece(1).rotateAngle, 0);
    ASSERT_FALSE(s.play().tangramData.empty());  // the snapshot is taken anyway
    s.down(middle(s.piece(1)));
    s.frame();
    s.up(middle(s.piece(1)));
    s.frame();
    s.seconds(1);
    s.play().TangramRotate();
    s.seconds(1);
    EXPECT_FLOAT_EQ(s.piece(1).rotateAngle, 90);
    EXPECT_EQ(s.play().tangramData[1].vertices, s.piece(1).vertices);
}
