// Laying a level out, clearing, retrying and resetting it, colouring the pieces, and refusing
// bad content.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "PlayFixture.h"
#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/LineRenderer.h"
#include "puzzle/ColorPalettes.h"
#include "puzzle/GamePlay.h"
#include "puzzle/PlayAreaLayout.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"
#include "storage/JsonTools.h"

using eng::Vec2;
using puzzle_test::PlaySim;

namespace {

// One piece: a rectangle of w x h level units with its corner at the center.
ShapeDate rectShape(double w, double h) {
    ShapeDate s;
    // Corner order matters to the tests below: corner 1 differs from corner 0 only in x, and
    // corner 2 from corner 1 only in y, so a single difference reads off one scaled side or the
    // turn.
    s.points = {ShapePoint(0, 0), ShapePoint(w, 0), ShapePoint(w, h), ShapePoint(0, h)};
    s.triangles = {Triangle{{0, 1, 2}}, Triangle{{0, 2, 3}}};
    return s;
}

Level oneRectLevel(double w, double h) {
    // SetLevelData wants one answRotateRef entry per piece and refuses a level whose counts
    // differ, so the two lists here are kept at one entry each.
    Level l;
    l.tangrams = {rectShape(w, h)};
    l.answRotateRef = {0};
    return l;
}

Outline rectOutline(double w, double h) {
    Outline o;
    o.shadows = rectShape(w, h);
    // Moves the rectangle from its corner to its middle: 100 x 60 ends up running from (-50, -30)
    // to (50, 30). The outlines list stays empty, which SetLevelData accepts; only a silhouette
    // shape is required.
    for (auto& p : o.shadows.points) {
        p.x -= w / 2;
        p.y -= h / 2;
    }
    return o;
}

// The result lies between -180 and 180 degrees, so a difference of two such angles has to be
// wrapped by the caller before it is compared.
float angleOf(eng::Vec3 v) { return std::atan2(v.y, v.x) * eng::kRad2Deg; }

}  // namespace

TEST(SetupTest, ALevelsLargerSideSpansShapeSize) {
    PlaySim s;
    s.play().shapeSize = 50;
    // An empty result is how SetLevelData reports a refusal, so a non-empty one here means the
    // level was laid out. shapeSize has to be set before this call, since the zoom is worked out
    // from it.
    ASSERT_FALSE(
        s.play()
            .SetLevelData(oneRectLevel(100, 60), rectOutline(100, 60), ModeType::Easy, 1, 1)
            .empty());
    // The larger side over shapeSize: 100 / 50 = 2. The smaller side is divided by the same zoom,
    // so 60 becomes 30 and the proportions hold.
    EXPECT_FLOAT_EQ(s.play().zoom, 2);
    // A point 100 units right of the record's origin lies 50 world units right of it.
    const auto& v = *s.target(0).vertices;
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 50);
    EXPECT_FLOAT_EQ(v[2].y - v[1].y, -30);  // y down in the file, up in the world
}

TEST(SetupTest, StartTurnsAreCountedCounterClockwise) {
    struct Case {
        int32_t answRotateRef;
        float degrees;  // the piece against its target, counter-clockwise on screen
    };
    // For 0, 2 and 5 a step is worth 45 degrees (5 x 45 = 225). For 6 and 7 the expected turn is
    // that of 8 minus the value: 8 - 6 = 2 steps gives 90, and 8 - 7 = 1 step gives 45.
    const Case cases[] = {{0, 0}, {2, 90}, {6, 90}, {7, 45}, {5, 225}};
    PlaySim s;
    // One PlaySim serves all the cases, so each SetLevelData call must also replace the level of
    // the case before; otherwise piece 0 would still show the earlier turn.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answRotateRef);
        Level level = oneRectLevel(100, 100);
        level.answRotateRef = {c.answRotateRef};
        ASSERT_FALSE(
            s.play().SetLevelData(level, rectOutline(100, 100), ModeType::Rotate, 1, 1).empty());
        // The first corner sits at the record's origin, so the second shows the turn.
        const float turned =
            angleOf((*s.piece(0).vertices)[1]) - angleOf((*s.target(0).vertices)[1]);
        // The raw difference can be negative, and fmod keeps the sign of its first argument.
        // Adding two full turns first makes it positive: -270 + 720 = 450, which leaves 90.
        EXPECT_NEAR(std::fmod(turned + 720, 360), c.degrees, 1e-3);
    }
}

TEST(SetupTest, TrayScaleFollowsTheLevelScale) {
    struct Case {
        float levelScale;
        float trayScale;
    };
    PlaySim s;
    // The expected values follow the smaller of 0.7 and 0.875 times the level scale: 0.5 gives
    // 0.4375, 0.8 lands exactly on 0.7, and 1 and 1.2 are held at 0.7.
    for (const Case& c : {Case{1.2f, 0.7f}, Case{1, 0.7f}, Case{0.8f, 0.7f}, Case{0.5f, 0.4375f}}) {
        SCOPED_TRACE(c.levelScale);
        Level level = oneRectLevel(100, 100);
        level.scale = c.levelScale;
        ASSERT_FALSE(
            s.play().SetLevelData(level, rectOutline(100, 100), ModeType::Easy, 1, 1).empty());
        s.frame();
        EXPECT_FLOAT_EQ(s.piece(0).frozenScale, c.trayScale);
        EXPECT_FLOAT_EQ(s.piece(0).transform().localScale.x, c.trayScale);
    }
}

TEST(SetupTest, SilhouetteAboveTrayAndTargetsCentredOnTheAnchor) {
    PlaySim s;
    ASSERT_TRUE(s.Load("SevenSquare", ModeType::Easy, 1));
    GamePlay& p = s.play();
    eng::GameObject* sil = eng::Engine::get().find("tgShadow");
    ASSERT_NE(sil, nullptr);
    EXPECT_EQ(sil->transform().position(), PlayAreaLayout::kLvPos);
    std::vector<Vec2> all;
    for (int i = 0; i < p.PieceCount(); ++i) {
        // The last argument is the scale to measure at: 1 for targets, which lie at full size, and
        // frozenScale further down for pieces shrunk in the tray.
        auto v = s.target(i).GetVertsAbsPos(0, {}, 1);
        all.insert(all.end(), v.begin(), v.end());
        EXPECT_EQ(p.tangramShadowPos[i], s.target(i).Position2D());
        EXPECT_FLOAT_EQ(s.target(i).transform().position().z, GamePlay::kTargetDepth);
    }
    // The box is taken round the corners of all targets together, because it is the whole figure
    // that is centred on the anchor, not any single target.
    CentredRect figure = Tools::ShapeRect(all);
    EXPECT_EQ(figure.position, PlayAreaLayout::kLvPos.xy());
    EXPECT_FLOAT_EQ(figure.width(), PlayAreaLayout::kShapeSize);
    // The silhouette's own mesh covers the same square.
    CentredRect shadow =
        Tools::ShapeRect(sil->getComponent<TangramShadow>()->GetVertsAbsPos(0, {}, 1));
    EXPECT_EQ(shadow.position, figure.position);
    EXPECT_EQ(shadow.size, figure.size);
    // The outline graph is in the world too: its first corner is the square's top left.
    ASSERT_EQ(p.outlines.outlines.size(), 1u);
    // Four units left and four up from the middle is the corner of a square 8 units wide.
    EXPECT_EQ(p.outlines.outlines[0].verts[0].coord, figure.position + Vec2(-4, 4));
    // Pieces in the tray, below the silhouette, inside the screen and above the buttons.
    std::vector<Vec2> tray;
    for (int i = 0; i < p.PieceCount(); ++i) {
        auto v = s.piece(i).GetVertsAbsPos(0, {}, s.piece(i).frozenScale);
        tray.insert(tray.end(), v.begin(), v.end());
        EXPECT_TRUE(s.piece(i).IsStandby());
    }
    CentredRect r = Tools::ShapeRect(tray);
    EXPECT_EQ(r.position, PlayAreaLayout::kTrayAnchor.xy());
    // The screen limits are pixel distances turned into world units. The camera shows
    // kCameraOrthographicSize above and below zero, so the bottom limit is that edge raised by 150
    // pixels and the top limit is the upper edge lowered by 110.
    const float halfWidth = 375 / PlayAreaLayout::kPixelsPerUnit;
    const float bottom =
        -PlayAreaLayout::kCameraOrthographicSize + 150 / PlayAreaLayout::kPixelsPerUnit;
    const float top =
        PlayAreaLayout::kCameraOrthographicSize - 110 / PlayAreaLayout::kPixelsPerUnit;
    // A CentredRect's position is its middle, so half the height is added or taken away to get an
    // edge. Here the tray's top edge must be under the silhouette's bottom edge.
    EXPECT_LT(r.position.y + r.height() / 2, figure.position.y - figure.height() / 2);
    EXPECT_GT(r.position.y - r.height() / 2, bottom);
    EXPECT_LT(figure.position.y + figure.height() / 2, top);
    EXPECT_LT(r.width() / 2, halfWidth);
}

TEST(SetupTest, OnlyCornersOnTheSilhouettesEdgeAttract) {
    PlaySim s;
    ASSERT_TRUE(s.Load("SevenSquare", ModeType::Easy, 1));
    const auto& all = s.play().allVerts;
    ASSERT_EQ(all.size(), 7u);
    // One count per target, in piece order. A target with nothing on the edge still keeps an empty
    // list, so the index into allVerts goes on matching the piece index.
    const size_t expected[] = {2, 2, 3, 2, 0, 1, 2};  // the middle small triangle touches no edge
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(all[i].size(), expected[i]) << i;
}

TEST(SetupTest, GeneratedTrayPositionsFillRowsOfFive) {
    PlaySim s;
    Level seven = puzzle_test::FixtureLevels("SevenSquare")[0];
    seven.topicPos.resize(6);  // shorter than the pieces: generated instead
    ASSERT_FALSE(s.play()
                     .SetLevelData(seven, puzzle_test::FixtureOutlines("SevenSquare")[0],
                                   ModeType::Easy, 1, 1)
                     .empty());
    // Each column adds 0.2 and wraps at 1, so the fifth piece has x = 0 rather than 1, and the
    // sixth starts the next row at y = 0.4.
    const Vec2 fractions[] = {{0.2f, 0.2f}, {0.4f, 0.2f}, {0.6f, 0.2f}, {0.8f, 0.2f},
                              {0, 0.2f},    {0.2f, 0.4f}, {0.4f, 0.4f}};
    for (int i = 1; i < 7; ++i) {
        // Positions are compared relative to piece 0, so the shift that centres the whole tray on
        // its anchor drops out. Piece 4 is expected at 10 x (0 - 0.2) = -2 across, and piece 5 at
        // -4.8 x (0.4 - 0.2) = -0.96 down.
        Vec2 got = s.piece(i).transform().position().xy() - s.piece(0).transform().position().xy();
        Vec2 want{10 * (fractions[i].x - fractions[0].x),
                  -4.8f * (fractions[i].y - fractions[0].y)};
        EXPECT_EQ(got, want) << i;
    }
}

TEST(SetupTest, PiecesGetDistinctConsecutiveShadesOfOnePalette) {
    // The palette and first shade are drawn at random, so a fixed seed makes a failure repeatable.
    eng::Random::seed(7);
    PlaySim s;
    ASSERT_TRUE(s.Load("SevenSquare", ModeType::Easy, 1));
    GamePlay& p = s.play();
    EXPECT_GE(p.startIndex, 0);
    // Seven consecutive shades have to fit in a palette of 15, so the last allowed start is 8,
    // which uses shades 8 to 14.
    EXPECT_LE(p.startIndex, 15 - 7);
    // Sets leave open which piece has which shade. They still catch a repeated shade, since got
    // would then hold fewer entries than the seven wanted.
    std::set<std::string> want, got;
    for (int k = 0; k < 7; ++k)
        want.insert(std::string(ColorPalettes::gradientHex[p.colorPaletteIndex][p.startIndex + k]));
    for (int i = 0; i < 7; ++i) {
        got.insert(Tools::ColorToHex(eng::Color32::from(s.piece(i).color), false));
        EXPECT_EQ(s.piece(i).meshRenderer->material->color, s.piece(i).color);
    }
    std::set<std::string> wantUpper;
    for (auto h : want) {
        for (auto& ch : h) ch = static_cast<char>(std::toupper(ch));
        wantUpper.insert(h);
    }
    EXPECT_EQ(got, wantUpper);
}

TEST(SetupTest, ResetPutsEveryPieceBackAtOnceAndRetryFliesThemBack) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "retry" : "reset");
        PlaySim s;
        ASSERT_TRUE(s.Load("Notch", ModeType::Rotate, 2));
        // The level is won first because walkerMng and isVictory are only worth checking for being
        // cleared once a victory has set them.
        ASSERT_TRUE(s.autoSolve().solved);
        ASSERT_TRUE(s.play().walkerMng);
        if (animated)
            s.play().ReTry();
        else
            s.play().ReSet();
        EXPECT_FALSE(s.play().isVictory);
        EXPECT_FALSE(s.play().walkerMng);
        EXPECT_EQ(s.play().outlineDraw, animated ? OutlineDraw::Complate : OutlineDraw::None);
        if (animated) {
            // Straight after ReTry the piece is still on its way; the simulated seconds that
            // follow let the flight finish before the shared checks below.
            EXPECT_FALSE(s.piece(0).IsStandby());
            s.seconds(5);
        }
        for (int i = 0; i < s.play().PieceCount(); ++i) {
            Tangram& t = s.piece(i);
            EXPECT_TRUE(t.IsStandby()) << i;
            EXPECT_EQ(t.GetState(), TangramState::Standby);
            EXPECT_FLOAT_EQ(t.rotateAngle, 0);
            EXPECT_FLOAT_EQ(t.transform().localScale.x, t.frozenScale);
        }
        // Back to the start orientation: the same corners as just after set-up.
        PlaySim fresh;
        ASSERT_TRUE(fresh.Load("Notch", ModeType::Rotate, 2));
        // A piece's turn is carried in its vertices, so comparing them one by one with a newly
        // loaded level shows any leftover rotation that rotateAngle alone might not.
        for (int i = 0; i < s.play().PieceCount(); ++i)
            for (size_t k = 0; k < s.piece(i).vertices->size(); ++k)
                EXPECT_LT(
                    eng::Vec3::distance((*s.piece(i).vertices)[k], (*fresh.piece(i).vertices)[k]),
                    1e-4);
        auto* bloom = eng::Engine::get().findWithTag("PPV")->getComponent<eng::BloomEffect>();
        EXPECT_FALSE(bloom->active);
    }
}

TEST(SetupTest, ARetryReplaysOnAFreshCopy) {
    PlaySim s;
    ASSERT_TRUE(s.Load("SevenSquare", ModeType::Easy, 1));
    // Copies, not references, so that the facade's lists can be compared with what they held
    // before play.
    const Outline loaded = s.sim().facade()->GetOutlineData()[0];
    const Level level = s.sim().facade()->GetModeData()[0];
    ASSERT_TRUE(s.autoSolve().solved);
    // Spoils only the copy in play. Finding 4 segments again after ReTry shows they came from the
    // loaded data and not from this emptied list.
    s.play().outlines.outlines[0].Segs.clear();  // as the walkers consume it
    s.play().ReTry();
    s.seconds(6);
    EXPECT_EQ(s.play().outlines.outlines[0].Segs.size(), 4u);
    EXPECT_EQ(s.sim().facade()->GetOutlineData()[0], loaded);
    EXPECT_EQ(s.sim().facade()->GetModeData()[0], level);
    AutoPlayer::Result again = s.autoSolve();
    EXPECT_TRUE(again.solved) << again.failure;
}

TEST(SetupTest, ClearingDestroysTheLevelsObjects) {
    PlaySim s;
    ASSERT_TRUE(s.Load("Notch", ModeType::Easy, 1));
    ASSERT_TRUE(s.autoSolve().solved);
    // The handles are copied out before clearing, since ClearGameData empties the play's own
    // lists. A handle turns false once its object is destroyed, so it can be tested afterwards
    // where a raw pointer could not. The level is solved first so that walkerMng is among them.
    std::vector<eng::Handle<eng::GameObject>> objects = s.play().tangrams;
    objects.insert(objects.end(), s.play().tangramShadows.begin(), s.play().tangramShadows.end());
    objects.push_back(s.play().tgShadow);
    objects.push_back(s.play().walkerMng);
    s.play().ClearGameData();
    for (auto& h : objects) EXPECT_FALSE(h);
    EXPECT_EQ(s.play().PieceCount(), 0);
    EXPECT_TRUE(s.play().tangramShadowPos.empty());
    EXPECT_TRUE(s.play().allVerts.empty());
    EXPECT_EQ(eng::Engine::get().find("tgShadow"), nullptr);
}

TEST(SetupTest, BadContentIsRefusedWithTheReason) {
    const Level good = puzzle_test::FixtureLevels("TwoTriangles")[0];
    const Outline outline = puzzle_test::FixtureOutlines("TwoTriangles")[0];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(Level&, Outline&)> spoil;
        const char* reason;
    };
    // Indices in the reasons count from zero, and the number after "of" is the list's size: point
    // 9 of 3 means only 0 to 2 exist.
    const Case cases[] = {
        {"short answRotateRef", [](Level& l, Outline&) { l.answRotateRef.pop_back(); },
         "answRotateRef has 1 entries for 2 pieces"},
        {"no pieces", [](Level& l, Outline&) { l.tangrams.clear(); }, "the level has no pieces"},
        {"empty shape", [](Level& l, Outline&) { l.tangrams[1].points.clear(); },
         "piece 1 has 0 points (at least 3)"},
        {"no triangles", [](Level& l, Outline&) { l.tangrams[0].triangles.clear(); },
         "piece 0 has no triangles"},
        {"triangle out of range",
         [](Level& l, Outline&) { l.tangrams[0].triangles[0].vertexes[2] = 9; },
         "piece 0 triangle 0 names point 9 of 3"},
        {"NaN point", [nan](Level& l, Outline&) { l.tangrams[0].points[1].x = nan; },
         "piece 0 point 1 is not a number"},
        {"NaN center", [nan](Level& l, Outline&) { l.tangrams[1].center.y = nan; },
         "piece 1 has a center that is not a number"},
        {"NaN outline vertex", [nan](Level&, Outline& o) { o.outlines[0].verts[2].coord.x = nan; },
         "outline 0 vertex 2 is not a number"},
        {"segment to a missing vertex",
         [](Level&, Outline& o) { o.outlines[0].Segs[1].endVertID = 7; },
         "outline 0 segment 1 joins vertices 1 and 7 of 4"},
        {"empty silhouette", [](Level&, Outline& o) { o.shadows = ShapeDate{}; },
         "the silhouette shape has 0 points (at least 3)"},
    };
    PlaySim s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils its own copies, so exactly one defect is present and the reason can't
        // come from an earlier case.
        Level l = good;
        Outline o = outline;
        c.spoil(l, o);
        // Counted before the call: a refused level must leave no half-built objects behind. No
        // valid level is loaded in this test, so there are no old objects whose removal could hide
        // new ones.
        const size_t objects = eng::Engine::get().objectCount();
        eng::LogCapture log;
        EXPECT_TRUE(s.play().SetLevelData(l, o, ModeType::Easy, 1, 1).empty());
        EXPECT_EQ(s.play().LastError(), c.reason);
        EXPECT_TRUE(log.contains(std::string("Easy-Level-1.json puzzle 1: ") + c.reason));
        EXPECT_EQ(eng::Engine::get().objectCount(), objects);
        // Runs a little longer after the refusal, so that updating with no level laid out is
        // exercised as well.
        s.frames(2);
    }
}

TEST(SetupTest, AnOutlineListShorterThanTheLevelListIsRefused) {
    PlaySim s;
    GameFacade& f = *s.sim().facade();
    f.SetModeData(puzzle_test::FixtureLevels("Notch"));
    auto outlines = puzzle_test::FixtureOutlines("Notch");
    // Leaves 2 levels but 1 outline. Puzzle 2 then has a level and no outline, while puzzle 1 has
    // both and still loads at the end.
    outlines.pop_back();
    f.SetOutlineData(outlines);
    f.mode = ModeType::Hard;
    f.level = 2;
    // lv is the puzzle's place in the lists, counted from 1; level only goes into the file name of
    // the message.
    f.lv = 2;
    eng::LogCapture log;
    EXPECT_TRUE(s.play().SetLevelData().empty());
    EXPECT_TRUE(log.contains(
        "Hard-Level-2.json: puzzle 2 is not in the loaded lists (2 levels, 1 outlines)"));
    f.lv = 1;
    EXPECT_FALSE(s.play().SetLevelData().empty());
}

TEST(SetupTest, SilhouetteAndTrayFollowThePlayAreaWhenTheScreenMovesIt) {
    PlaySim s;
    eng::GameObject& area = *s.sim().facade()->tangramPanel;
    // The move has to come before Load, as the silhouette and the tray take their places from the
    // panel when the level is laid out.
    area.transform().localPosition += eng::Vec3(0, 0.5f, 0);  // as a screen aligning it would
    ASSERT_TRUE(s.Load("TwoTriangles", ModeType::Easy, 1));
    EXPECT_EQ(s.play().tgShadow->transform().position().xy(),
              PlayAreaLayout::kLvPos.xy() + Vec2(0, 0.5f));
    std::vector<Vec2> tray;
    for (int i = 0; i < 2; ++i) {
        auto v = s.piece(i).GetVertsAbsPos(0, {}, s.piece(i).frozenScale);
        tray.insert(tray.end(), v.begin(), v.end());
    }
    // The tray as a whole must have risen by the same 0.5 as the silhouette, keeping the distance
    // between them.
    EXPECT_EQ(Tools::ShapeRect(tray).position, PlayAreaLayout::kTrayAnchor.xy() + Vec2(0, 0.5f));
}
