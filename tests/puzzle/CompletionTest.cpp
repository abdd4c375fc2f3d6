// The fit test, the tolerances, the completion rule and the completion sequence, and the
// silhouette's outline decoration.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/LineRenderer.h"
#include "outline/OutlineWalkerMng.h"
#include "puzzle/GamePlay.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/PuzzleMaterials.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"
#include "screens/BasePanel.h"
#include "storage/PlayerFabsDefine.h"

using eng::Vec2;
using puzzle_test::PlaySim;

namespace {

// Wraps a single outline and converts it from world units to Clipper's integer coordinates with
// kClipperScale, the form CheckPreViewProcess is given in these tests.
ClipperLib::Paths polygon(std::vector<Vec2> points) {
    return Tools::V2llToPolygons({points}, static_cast<float>(Tools::kClipperScale));
}

// Corners run counter-clockwise when y points up, starting at min.
std::vector<Vec2> rect(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// Places the pieces through the real touch path, each on its own target.
void place(PlaySim& s, AutoPlayer& player, int piece) {
    std::vector<bool> filled(s.play().PieceCount(), false);
    // A failed ASSERT returns from this helper only. The calling test carries on, so its later
    // checks can fail as a consequence.
    ASSERT_TRUE(player.Place(piece, player.PlanFor(piece, filled))) << piece;
}

}  // namespace

TEST(CompletionTest, SevenSnappedPiecesCompleteTheLevelSixDoNot) {
    PlaySim s;
    ASSERT_TRUE(s.Load("SevenSquare", ModeType::Easy, 1));
    AutoPlayer player(s.play(), [&] { s.frame(); });
    for (int i = 0; i < 6; ++i) place(s, player, i);
    EXPECT_FALSE(s.play().CheckVictory());
    EXPECT_FALSE(s.play().isVictory);
    // The seventh dropped where it fits, without a snap: in place, but no completion.
    Tangram& last = s.piece(6);
    Vec2 from = last.Position2D();
    // A held piece floats LiftHeight above the finger, so the finger has to stop that much below
    // the target. With a lift of 1 and a target at y = 5, the drag ends at y = 4.
    s.drag(from, s.exactSpot(6, 6) - from - Vec2(0, 1) * last.LiftHeight(), 8, 0);
    ASSERT_FALSE(last.IsStandby());
    EXPECT_EQ(last.GetState(), TangramState::Activated);
    EXPECT_TRUE(s.play().CheckVictory());  // the rule holds, but it is only asked after a snap
    EXPECT_FALSE(s.play().isVictory);
    // Picked up again and snapped, it completes the level.
    place(s, player, 6);
    EXPECT_TRUE(s.play().isVictory);
}

TEST(CompletionTest, TheCompletionSequence) {
    PlaySim s;
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Medium, 1));
    GameFacade& f = *s.sim().facade();
    // Taken before solving, since the count is expected to rise as soon as the last piece snaps
    // and not when the walkers finish.
    const int64_t passed = f.passLvCount;
    AutoPlayer::Result r = s.autoSolve();
    ASSERT_TRUE(r.solved) << r.failure;
    GamePlay& p = s.play();
    EXPECT_EQ(f.passLvCount, passed + 1);
    EXPECT_TRUE(f.isPassNewLv);
    EXPECT_EQ(PlayerFabsDefine::GetLvKey("Medium", 1, 1, -1), 1);
    ASSERT_EQ(s.host().count("StartShock"), 1);
    // Reading the last host call is enough to get the arguments because StartShock is the latest
    // call made at this point.
    const auto& shock = s.host().calls().back().args;
    ASSERT_EQ(shock.size(), 2u);
    EXPECT_EQ(std::get<std::vector<int64_t>>(shock[0]), (std::vector<int64_t>{1, 20}));
    EXPECT_EQ(std::get<int32_t>(shock[1]), -1);
    EXPECT_FALSE(s.screen().canvasGroup().interactable);  // frozen while the outline is walked
    EXPECT_EQ(s.screenCalls("StopGuide"), 1);
    EXPECT_EQ(s.screenCalls("ClearPreview"), 1);
    for (int i = 0; i < p.PieceCount(); ++i)
        EXPECT_FLOAT_EQ(s.piece(i).transform().position().z, GamePlay::kSolvedPieceDepth);
    ASSERT_TRUE(p.walkerMng);
    EXPECT_FLOAT_EQ(p.walkerMng->transform().position().z, GamePlay::kWalkerMngDepth);
    ASSERT_NE(p.walkerMng->getComponent<OutlineWalkerMng>(), nullptr);
    auto* bloom = eng::Engine::get().findWithTag("PPV")->getComponent<eng::BloomEffect>();
    EXPECT_TRUE(bloom->active);

    // Touches are ignored now.
    s.down(s.piece(0).Position2D());
    // The frame between touch-down and release lets the game process the press. Without it, a
    // missing current piece would prove nothing.
    s.frame();
    EXPECT_EQ(p.CurrentPiece(), nullptr);
    s.up(s.piece(0).Position2D());
    s.frame();

    // The walkers trace the outline, then the lines light up and the screen moves on.
    ASSERT_TRUE(s.sim().runUntil([&] { return s.screenCalls("WalkerOver") > 0; }, 600));
    EXPECT_EQ(s.screenCalls("AdjustShadowLine"), 1);
    EXPECT_FLOAT_EQ(bloom->intensity, f.bloomBright);
    EXPECT_EQ(p.outlineDraw, OutlineDraw::None);
    for (auto* line : p.tgShadow->getComponentsInChildren<eng::LineRenderer>(true))
        EXPECT_EQ(line->material, PuzzleMaterials::Load(PuzzleMaterials::kWalker));
    // Another second of frames shows that WalkerOver is sent once and not repeated on later
    // frames.
    s.seconds(1);
    EXPECT_EQ(s.screenCalls("WalkerOver"), 1);

    // Solved again after a retry: not a new pass.
    p.ReTry();
    s.seconds(3);
    ASSERT_TRUE(s.autoSolve().solved);
    EXPECT_FALSE(f.isPassNewLv);
    // The pass count rises with each solve, including a repeat of the same level; only isPassNewLv
    // tells a first pass from a later one.
    EXPECT_EQ(f.passLvCount, passed + 2);
}

TEST(CompletionTest, FitTestWeighsAreaOutsideTheTargetsAgainstItsTolerance) {
    PlaySim s;
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Easy, 1));
    GamePlay& p = s.play();
    std::vector<Vec2> corners = s.target(0).GetVertsAbsPos(0, {}, 1);
    for (Vec2 v : s.target(1).GetVertsAbsPos(0, {}, 1)) corners.push_back(v);
    const auto square = Tools::ShapeRect(corners);
    // ShapeRect's position is the centre of the box, so half the size is subtracted to reach the
    // lower left corner. The test squares are placed relative to it.
    const Vec2 lo = square.position - square.size * 0.5f;
    struct Case {
        const char* what;
        std::vector<Vec2> piece;
        float areaError;
        bool fits;
    };
    // A 1 x 1 square at the silhouette's left edge, sticking out by 0.01 x 1.
    const auto stickingOut = rect(lo + Vec2(-0.01f, 1), lo + Vec2(0.99f, 2));
    // The protruding square has 0.01 * 1 = 0.01 of its area outside, which lies between the
    // tolerances 0.005 and 0.02, so the same shape fails and then passes. The square across both
    // targets shows that the fit is tested against the targets joined together, not against one of
    // them.
    const Case cases[] = {
        {"exactly on a target", s.target(0).GetVertsAbsPos(0, {}, 1), 0, true},
        {"across both targets", rect(lo + Vec2(3, 3), lo + Vec2(5, 5)), 0.0005f, true},
        {"out by 0.01, tolerance 0.005", stickingOut, 0.005f, false},
        {"out by 0.01, tolerance 0.02", stickingOut, 0.02f, true},
        {"wholly outside", rect(lo - Vec2(3, 3), lo - Vec2(1, 1)), 0.02f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the tolerance derived when the level was loaded, so each row depends on its own
        // value alone.
        p.areaError = c.areaError;
        EXPECT_EQ(p.CheckPreViewProcess(polygon(c.piece)), c.fits);
    }
}

TEST(CompletionTest, OverlapWithPlacedPiecesIsWeighedAgainstItsTolerance) {
    PlaySim s;
    ASSERT_TRUE(s.Load("Notch", ModeType::Easy, 1));
    GamePlay& p = s.play();
    s.piece(0).SetPos(s.exactSpot(0, 0));  // placed
    // Square 1 is the piece being moved.
    p.tangram = s.piece(1).gameObject().handle();
    // The overlap limit is an area. The neighbour is 1 unit high, so reaching in by 0.005 overlaps
    // 0.005 and passes, while 0.1 overlaps 0.1 and fails.
    p.preViewError = 0.01f;
    auto placed = s.target(0).GetVertsAbsPos(0, {}, 1);
    const auto box = Tools::ShapeRect(placed);
    // Centre plus half the width and minus half the height gives the placed square's lower right
    // corner. The neighbour starts there and is shifted left by the depth under test.
    const Vec2 right = box.position + Vec2(box.width() / 2, -box.height() / 2);
    struct Case {
        float into;  // how far the neighbour's square reaches into the placed one
        bool fits;
    };
    for (const Case& c : {Case{0.005f, true}, Case{0.1f, false}}) {
        SCOPED_TRACE(c.into);
        // A fresh capture for each row keeps the message of the previous row from satisfying this
        // one.
        eng::LogCapture log;
        EXPECT_EQ(p.CheckPreViewProcess(
                      polygon(rect(right - Vec2(c.into, 0), right + Vec2(1 - c.into, 1)))),
                  c.fits);
        EXPECT_TRUE(log.contains(c.fits ? "Not overLap With Tangram:" : "OverLap With Tangram:"));
    }
    // With no piece under the finger nothing counts as overlapping (the tutorial's test).
    p.tangram.reset();
    // Half a square unit of overlap would be far over the limit, yet it passes with no held piece.
    // CheckPreView takes world coordinates directly, so the shape is not scaled first.
    EXPECT_TRUE(p.CheckPreView({rect(right - Vec2(0.5f, 0), right + Vec2(0.5f, 1))}));
}

TEST(CompletionTest, OverlapToleranceAbsorbsTheTargetsOwnOverlapPlusTheStoredMargin) {
    // Two squares of 4 x 4 world units overlapping by 0.001 x 4.
    Level level;
    // A side of 100 level units is 4 world units, so one level unit is 0.04 world units.
    ShapeDate a;
    a.points = {ShapePoint(0, 0), ShapePoint(100, 0), ShapePoint(100, 100), ShapePoint(0, 100)};
    a.triangles = {Triangle{{0, 1, 2}}, Triangle{{0, 2, 3}}};
    ShapeDate b = a;
    // Moving the second square 0.025 level units closer makes the strip 0.025 * 0.04 = 0.001 world
    // units wide, and over a height of 4 that is an area of 0.004.
    b.center = {100 - 0.025f, 0};
    level.tangrams = {a, b};
    level.answRotateRef = {0, 0};
    Outline outline;
    outline.shadows = a;
    // Doubling x turns the square into a 200 x 100 silhouette that holds both pieces side by side.
    for (auto& q : outline.shadows.points) q.x *= 2;
    PlaySim s;
    ASSERT_FALSE(s.play().SetLevelData(level, outline, ModeType::Easy, 1, 1).empty());
    // The overlap tolerance is the targets' own 0.004 plus the margin of 0.015, or 0.019. Without
    // the first part the level's own solution would be rejected. The fit tolerance below is the
    // margin alone.
    EXPECT_NEAR(s.play().preViewError, 0.004f + 0.015f, 2e-4);
    EXPECT_NEAR(s.play().areaError, 0.015f, 1e-6);
}

TEST(CompletionTest, ToleranceNudgesRound) {
    PlaySim s;
    // No level is loaded, because the nudges work on the two tolerance fields alone. Each call
    // moves its field by 0.001.
    GamePlay& p = s.play();
    p.areaError = 0.002f;
    p.AreaAdd();
    EXPECT_FLOAT_EQ(p.GetArea(), 0.003f);
    p.AreaSub();
    p.AreaSub();
    EXPECT_FLOAT_EQ(p.GetArea(), 0.001f);
    p.preViewError = 0.0005f;
    p.TSub();
    // The value is not clamped at zero: 0.0005 - 0.001 gives -0.0005, and two steps up from there
    // give 0.0015.
    EXPECT_FLOAT_EQ(p.GetPreArea(), -0.0005f);
    p.TAdd();
    p.TAdd();
    EXPECT_FLOAT_EQ(p.GetPreArea(), 0.0015f);
}

TEST(CompletionTest, OutlineSegmentsChainIntoClosedPolylines) {
    // A square loop, then a triangle loop in a second map.
    auto map = [](std::vector<Vec2> corners, int firstSeg) {
        Map m;
        const int n = static_cast<int>(corners.size());
        for (int i = 0; i < n; ++i) {
            Vert v;
            v.ID = i;
            v.coord = corners[i];
            m.verts.push_back(v);
            // Each segment joins a corner to the next, and the modulo closes the loop: four
            // corners give 0-1, 1-2, 2-3 and 3-0. Vertex IDs restart at 0 in each map, so a
            // segment's ends have to be looked up in its own map.
            m.Segs.push_back({firstSeg + i, i, (i + 1) % n});
        }
        return m;
    };
    PlaySim s;
    auto lines = s.play().GetOutline(
        {map({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0), map({{5, 5}, {6, 5}, {5, 6}}, 10)});
    ASSERT_EQ(lines.size(), 2u);
    // The closing point is not repeated: four corners give four points, and the line renderer's
    // loop flag draws the last edge.
    EXPECT_EQ(lines[0], (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(lines[1], (std::vector<Vec2>{{5, 5}, {6, 5}, {5, 6}}));
}

TEST(CompletionTest, SilhouetteCarriesItsOutlineLinesAndSwitchesTheirMaterial) {
    PlaySim s;
    ASSERT_TRUE(s.Load("Notch", ModeType::Easy, 1));
    eng::GameObject& sil = *s.play().tgShadow;
    eng::Transform* line = sil.transform().find("Line0");
    ASSERT_NE(line, nullptr);
    auto* lr = line->gameObject().getComponent<eng::LineRenderer>();
    EXPECT_EQ(line->gameObject().layer, PuzzleLayers::kTangram);
    EXPECT_EQ(lr->numCornerVertices, 4);
    EXPECT_TRUE(lr->loop);
    // The notched square's five corners, the outer four rounded by a millionth of a unit.
    EXPECT_GE(lr->positions.size(), 5u);
    std::vector<Vec2> drawn;
    for (auto q : lr->positions) drawn.push_back(q.xy());
    const auto box = Tools::ShapeRect(drawn);
    // The outline must be centred exactly on the level's pivot, so this comparison has no
    // tolerance, unlike the width, where the rounded corners may shift the edge slightly.
    EXPECT_EQ(box.position, s.play().lvTangramsPvoit.xy());
    EXPECT_NEAR(box.width(), 8, 1e-4);
    EXPECT_NE(sil.transform().find("cornerLine0"), nullptr);
    // A child without a renderer is added before the material switch, to show that the switch
    // passes over such objects and does not give them a renderer.
    eng::GameObject& bare = eng::Engine::get().createObject("bare", &sil.transform());
    s.play().AdjustShadowLine("Walker");
    EXPECT_EQ(s.play().outlineDraw, OutlineDraw::None);
    int lines = 0;
    for (auto* r : sil.getComponentsInChildren<eng::LineRenderer>(true)) {
        EXPECT_EQ(r->material, PuzzleMaterials::Load(PuzzleMaterials::kWalker));
        ++lines;
    }
    // Guards the loop above, which would pass without checking anything if no line renderers were
    // found.
    EXPECT_GE(lines, 2);
    EXPECT_EQ(bare.getComponent<eng::Renderer>(), nullptr);
}

TEST(CompletionTest, TheThumbnailShowsTheSolvedPiecesSlightlyEnlarged) {
    PlaySim s;
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Easy, 1));
    ASSERT_TRUE(s.autoSolve().solved);
    std::vector<ShapeDate> shapes;
    std::vector<eng::Color> colors;
    s.play().LvThumbnailShapes(shapes, colors);
    ASSERT_EQ(shapes.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Tangram& t = s.piece(i);
        // Thumbnail shapes have y pointing down, so the centre's y is negated. The centre itself
        // is not enlarged.
        EXPECT_EQ(shapes[i].center, Vec2(t.Position2D().x, -t.Position2D().y));
        const auto& v = (*t.vertices)[1];
        // Vertices grow by 4 percent around the piece's own centre and have y flipped: a vertex at
        // (2, 1) becomes (2.08, -1.04).
        EXPECT_NEAR(shapes[i].points[1].x, v.x * 1.04f, 1e-5);
        EXPECT_NEAR(shapes[i].points[1].y, -v.y * 1.04f, 1e-5);
        EXPECT_EQ(colors[i], t.color);
    }
}
