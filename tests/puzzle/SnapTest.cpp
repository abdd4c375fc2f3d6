// Snapping: which corner-to-corner offset a resting piece is offered.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"

using eng::Vec2;
using puzzle_test::PlaySim;

namespace {

ShapeDate square(double cx, double cy, double half) {
    ShapeDate s;
    s.center = {static_cast<float>(cx), static_cast<float>(cy)};
    s.points = {ShapePoint(-half, -half), ShapePoint(half, -half), ShapePoint(half, half),
                ShapePoint(-half, half)};
    s.triangles = {Triangle{{0, 1, 2}}, Triangle{{0, 2, 3}}};
    return s;
}

// Two unit squares side by side: a 2 x 1 silhouette, every corner on its edge.
void loadDomino(PlaySim& s) {
    Level level;
    level.tangrams = {square(-50, 0, 50), square(50, 0, 50)};
    level.answRotateRef = {0, 0};
    Outline outline;
    outline.shadows = square(0, 0, 50);
    for (auto& p : outline.shadows.points) p.x *= 2;
    s.play().shapeSize = 2;  // one world unit per square
    ASSERT_FALSE(s.play().SetLevelData(level, outline, ModeType::Easy, 1, 1).empty());
    s.frame();
    s.piece(0).scale = 1;
    s.frame();
}

}  // namespace

TEST(SnapTest, TheShortestFittingOffsetWins) {
    struct Case {
        const char* what;
        float besideRight;  // the piece's x against the right-hand target's
        float range;
        Vec2 snap;
    };
    const Case cases[] = {
        // 0.3 right of the left target: back by 0.3, not on to the right target by 0.7.
        {"nearest of two fits", -0.7f, 1, {-0.3f, 0}},
        // 0.2 on would push it further out; 0.8 back lands on the right target.
        {"nearest sticks out", 0.8f, 1, {-0.8f, 0}},
        // The zero offset leaves it outside; exactly the range away is still a candidate.
        {"at exactly the range", 1.0f, 1, {-1, 0}},
        {"just beyond the range", 1.0f, 0.999f, {0, 0}},
    };
    PlaySim s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadDomino(s);
        s.play().alignCheckRange = c.range;
        Tangram& t = s.piece(0);
        t.SetPos(s.target(1).Position2D() + Vec2(c.besideRight, 0));
        Vec2 o = s.play().Align(t);
        EXPECT_NEAR(o.x, c.snap.x, 1e-5);
        EXPECT_NEAR(o.y, c.snap.y, 1e-5);
    }
}

TEST(SnapTest, InsideCornersAttractOnlyOncePlacedPiecesProvideThem) {
    PlaySim s;
    ASSERT_TRUE(s.Load("SevenSquare", ModeType::Easy, 1));
    // The middle small triangle touches no edge of the silhouette.
    Tangram& middle = s.piece(4);
    middle.SetPos(s.exactSpot(4, 4) + Vec2(0.2f, 0));
    middle.scale = 1;
    s.frame();
    EXPECT_EQ(s.play().Align(middle), Vec2(0, 0));
    // Its neighbour, the second large triangle, placed: its corners attract.
    s.piece(1).SetPos(s.exactSpot(1, 1));
    Vec2 o = s.play().Align(middle);
    EXPECT_NEAR(o.x, -0.2f, 1e-4);
    EXPECT_NEAR(o.y, 0, 1e-4);
}

TEST(SnapTest, ATurnedPieceSnapsOntoAnotherTargetOfItsShape) {
    PlaySim s;
    ASSERT_TRUE(s.Load("Notch", ModeType::Rotate, 2));
    AutoPlayer player(s.play(), [&] { s.frame(); });
    // The left triangle, its own target taken, turns to the right-hand target's orientation.
    AutoPlayer::Plan plan = player.PlanFor(2, {false, false, true, false});
    ASSERT_EQ(plan.target, 3);
    EXPECT_EQ(plan.turns, 7);
    ASSERT_TRUE(player.Place(2, plan));
    EXPECT_LT(Vec2::distance(s.piece(2).Position2D(), s.exactSpot(2, 3)), 1e-3);
}
