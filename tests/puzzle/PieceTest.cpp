// The mesh family and the piece: winding, hit tests, the lift, the return, the animated turn,
// flashing and the ghost copy.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"
#include "puzzle/DataTransformTools.h"
#include "puzzle/GamePlay.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"

using eng::Vec2;
using eng::Vec3;

namespace {

// Builds the corner list in the shared form SetVertices takes, with every corner at depth 0. Each
// call makes a new list, so pieces share corners only where a test arranges it.
std::shared_ptr<std::vector<Vec3>> verts(std::initializer_list<Vec2> points) {
    auto v = std::make_shared<std::vector<Vec3>>();
    for (Vec2 p : points) v->emplace_back(p, 0);
    return v;
}

// A piece object as the template makes it, with the given corners, started.
class PieceWorld : public ::testing::Test {
protected:
    // Returns a piece that has not started yet: its mesh, tray scale and tray position exist only
    // after the next frame, so tests set fields such as frozenScale before running one.
    Tangram& makePiece(std::initializer_list<Vec2> corners, std::vector<int32_t> tris,
                       Vec3 at = {}) {
        eng::GameObject& o = loop.engine().createObject("piece");
        o.addComponent<eng::MeshFilter>();
        o.addComponent<eng::MeshRenderer>();
        o.addComponent<eng::MeshCollider>();
        Tangram& t = o.addComponent<Tangram>();
        // Placed before the first frame, because the start takes the current position as the place
        // in the tray to which the piece later returns.
        o.transform().localPosition = at;
        // Corners go in before the indices, since the winding of an index triple can be told only
        // from the corner positions.
        t.SetVertices(verts(corners));
        t.SetTriangles(std::move(tris));
        return t;
    }
    eng::HeadlessLoop loop;
};

// Degrees from the positive x axis, counter-clockwise positive, so a clockwise turn of (1, 0)
// gives a negative angle.
float angleOf(Vec3 v) { return std::atan2(v.y, v.x) * eng::kRad2Deg; }

}  // namespace

// With the corners (0, 0), (1, 0), (0, 1) the order 0, 1, 2 runs counter-clockwise. The fix-up
// keeps the first index and swaps the other two, giving 0, 2, 1; a triple that is already
// clockwise is left alone, even when it follows one that was swapped.
TEST_F(PieceWorld, TrianglesAreStoredClockwiseWithYUp) {
    struct Case {
        const char* what;
        std::vector<int32_t> given;
        std::vector<int32_t> stored;
    };
    const Case cases[] = {
        {"counter-clockwise is swapped", {0, 1, 2}, {0, 2, 1}},
        {"clockwise is kept", {0, 2, 1}, {0, 2, 1}},
        {"each triangle on its own", {0, 1, 2, 0, 2, 1}, {0, 2, 1, 0, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tangram& t = makePiece({{0, 0}, {1, 0}, {0, 1}}, c.given);
        EXPECT_EQ(t.triangles, c.stored);
    }
}

// IsClickRect grades the hit: 2 inside the polygon, 1 inside the bounding box only, 0 outside
// both. Relative to the piece at (10, 0), the second point is (1.5, 1.5), which lies in the
// cut-out corner and so gets 1. IsClickTangram accepts only grade 2.
TEST_F(PieceWorld, ClickRectTellsPolygonFromBoundingBox) {
    // An L: the unit square at (1, 1) cut out of the 2 x 2 square, placed at (10, 0).
    Tangram& t = makePiece({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {0, 1, 2}, {10, 0, 0});
    loop.frame();
    // Set after the first frame because starting gives the piece its tray scale; the second frame
    // brings the transform to the full size the points assume.
    t.scale = 1;
    loop.frame();
    struct Case {
        Vec2 point;
        int hit;
    };
    const Case cases[] = {
        {{10.5f, 0.5f}, 2}, {{11.5f, 1.5f}, 1}, {{12.5f, 0.5f}, 0}, {{10.5f, 2.5f}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(t.IsClickRect(c.point), c.hit);
        EXPECT_EQ(t.IsClickTangram(c.point), c.hit == 2);
    }
}

// The tray position keeps its depth of -2. The filter and the collider hold the same mesh object,
// so what is drawn and what is hit cannot differ.
TEST_F(PieceWorld, StartTakesTrayPositionAndScale) {
    Tangram& t = makePiece({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2}, {3, 4, -2});
    t.frozenScale = 0;
    loop.frame();
    EXPECT_FLOAT_EQ(t.frozenScale, 1);  // 0 means full size
    EXPECT_EQ(t.origin_Pos, Vec3(3, 4, -2));
    ASSERT_TRUE(t.meshFilter->mesh);
    EXPECT_EQ(t.meshFilter->mesh->vertices.size(), 3u);
    EXPECT_EQ(t.meshCollider->sharedMesh, t.meshFilter->mesh);
}

// The lift is still running after 0.1 s and finished by 0.25 s. The lowest corner lies on the
// origin, so the height above the finger is clickOffSet alone, and the depth goes from the tray's
// -2 to 0.
TEST_F(PieceWorld, LiftFloatsAboveTheFingerAtFullSize) {
    Tangram& t = makePiece({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2}, {0, 0, -2});
    t.frozenScale = 0.5f;
    loop.frame();
    t.Active({2, 3});
    EXPECT_EQ(t.GetState(), TangramState::Activation);
    loop.seconds(0.1f);
    EXPECT_EQ(t.GetState(), TangramState::Activation);
    loop.seconds(0.15f);
    EXPECT_EQ(t.GetState(), TangramState::Activated);
    EXPECT_EQ(t.transform().localPosition, Vec3(2, 3 + t.clickOffSet, 0));
    EXPECT_FLOAT_EQ(t.scale, 1);
    // The scale field is already 1 here; a further frame lets the transform take it over before it
    // is checked.
    loop.frame();
    EXPECT_FLOAT_EQ(t.transform().localScale.x, 1);
}

// LiftHeight adds how far the lowest corner hangs below the origin: with a corner at -2 the origin
// rises clickOffSet + 2, so the visible gap is again clickOffSet. Without this, a shape pointing
// down would cover the finger.
TEST_F(PieceWorld, LiftLeavesTheSameGapUnderEveryShapeAndKeepsTheFingersMoves) {
    struct Case {
        const char* what;
        std::initializer_list<Vec2> corners;
        float lowest;  // below the origin
    };
    const Case cases[] = {
        {"corner on the origin", {{0, 0}, {1, 0}, {0, 1}}, 0},
        {"corner below the origin", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 1}}, -0.5f},
        {"point down, far", {{-1, 1}, {1, 1}, {0, -2}}, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tangram& t = makePiece(c.corners, {0, 1, 2}, {0, 0, -2});
        t.frozenScale = 0.5f;
        loop.frame();
        EXPECT_FLOAT_EQ(t.LiftHeight(), t.clickOffSet - c.lowest);
        t.Active({2, 3});
        // The finger moves on while the piece rises; the piece is carried along.
        loop.frames(3);
        t.Move({0.5f, -0.25f});
        loop.frames(3);
        t.Move({0.25f, 0});
        loop.seconds(0.3f);
        ASSERT_EQ(t.GetState(), TangramState::Activated);
        // The touch at (2, 3) plus the moves (0.5, -0.25) and (0.25, 0). Both moves come during
        // the rise, so an end point fixed when the lift began would miss by (0.75, -0.25).
        const Vec2 finger{2.75f, 2.75f};
        EXPECT_EQ(t.transform().localPosition, Vec3(finger.x, finger.y + t.LiftHeight(), 0));
        float lowest = 1e9f;
        for (Vec2 v : t.GetVertsAbsPos(0, {}, t.scale)) lowest = std::min(lowest, v.y);
        EXPECT_NEAR(lowest - finger.y, t.clickOffSet, 1e-5f);
        // The piece is gone at once and t must not be used after this; the next case makes its
        // own.
        eng::Engine::get().destroyImmediate(t.gameObject());
    }
}

// The time depends on the distance in x and y only. If the depth of 7 counted too, the way would
// be about 7.6 units and take 3.8 s, and the piece would not be in Standby at 1.55 s.
TEST_F(PieceWorld, ReturnTakesDistanceOverSpeed) {
    Tangram& t = makePiece({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2});
    loop.frame();
    // Moved after the start, so the remembered tray position stays at the origin.
    t.transform().localPosition = {3, 0, 7};
    EXPECT_FALSE(t.IsStandby());
    t.Frozen(0);  // the default speed of 2: 3 units take 1.5 s
    EXPECT_EQ(t.GetState(), TangramState::Frozening);
    loop.seconds(1.45f);
    EXPECT_EQ(t.GetState(), TangramState::Frozening);
    loop.seconds(0.1f);
    EXPECT_EQ(t.GetState(), TangramState::Standby);
    EXPECT_EQ(t.transform().localPosition, Vec3(0, 0, 7));  // the depth stays
}

// IsStandby compares positions and not the state: the piece is marked Set, moved 2 to the right
// and then 2 back, and counts as in the tray again. FrozenNoAnim does the whole return within the
// call, state and tray scale included, with no frame in between.
TEST_F(PieceWorld, BackOnTheTrayPositionCountsAsInTheTrayWhateverTheState) {
    Tangram& t = makePiece({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2}, {1, 1, 0});
    loop.frame();
    t.SetState(TangramState::Set);
    t.Move({2, 0});
    EXPECT_FALSE(t.IsStandby());
    t.Move({-2, 0});
    EXPECT_TRUE(t.IsStandby());
    t.transform().localPosition = {4, 4, 0};
    t.FrozenNoAnim();
    EXPECT_TRUE(t.IsStandby());
    EXPECT_EQ(t.GetState(), TangramState::Standby);
    EXPECT_FLOAT_EQ(t.transform().localScale.x, t.frozenScale);
}

// rotateAngle holds the end angle as soon as a turn begins, before any frame has run. The second
// call must not add to it, or it would read 90 and the corner would stop at -90 degrees.
TEST_F(PieceWorld, ATurnIsIgnoredWhileOneRunsAndEndsExactly) {
    Tangram& t = makePiece({{1, 0}, {0, 1}, {-1, 0}}, {0, 1, 2});
    t.rotateSpeed = 4;
    loop.frame();
    t.Rotate(45);
    t.Rotate(45);
    EXPECT_TRUE(t.rotate);
    EXPECT_FLOAT_EQ(t.rotateAngle, 45);
    // The limit of 120 makes a turn that never finishes fail the next check instead of hanging the
    // test.
    loop.runUntil([&] { return !t.rotate; }, 120);
    EXPECT_FALSE(t.rotate);
    EXPECT_FLOAT_EQ(t.rotateAngle, 45);
    // Clockwise with y up: (1, 0) ends at -45 degrees.
    EXPECT_NEAR(angleOf((*t.vertices)[0]), -45, 1e-3);
    EXPECT_NEAR((*t.vertices)[0].xy().magnitude(), 1, 1e-5);
    t.RotateNoAnim(-45);
    EXPECT_NEAR((*t.vertices)[0].x, 1, 1e-5);
    EXPECT_FLOAT_EQ(t.rotateAngle, 0);
}

// RotateNoAnim changes the corner list in place. The record holds a pointer to that same list, so
// ReSet brings back the recorded position but not the old corners: (1, 0) stays turned to (0, -1).
TEST_F(PieceWorld, TheStartStateRecordSharesTheTurnedList) {
    Tangram& t = makePiece({{1, 0}, {0, 1}, {-1, 0}}, {0, 1, 2}, {2, 2, 0});
    loop.frame();
    TangramData d;
    d.pos = {5, 5, 0};
    d.vertices = t.vertices;
    t.RotateNoAnim(90);
    t.ReSet(d);
    EXPECT_EQ(t.transform().localPosition, Vec3(5, 5, 0));
    EXPECT_EQ(t.vertices, d.vertices);
    EXPECT_NEAR((*t.vertices)[0].y, -1, 1e-5);  // the turn happened on the shared list
}

TEST_F(PieceWorld, FlashingFadesInAndOutWithoutEnd) {
    Tangram& t = makePiece({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2});
    loop.frame();
    t.OnFlash();
    // Over 3 s: 0.5 s to 0.65, 0.5 s to 0, and again.
    int troughs = 0;
    float peak = 0;
    bool low = false;
    for (int f = 0; f < 180; ++f) {
        loop.frame();
        float a = t.meshRenderer->material->color.a;
        // The peak counts only from the first trough on, so the alpha the piece had before it
        // began to flash cannot be taken for the flash's own maximum.
        if (troughs > 0) peak = std::max(peak, a);
        // The low flag counts a trough once, on entering it, although several frames in a row may
        // lie under 0.02. One cycle takes 1 s, so the 180 frames hold three.
        if (a < 0.02f && !low) ++troughs;
        low = a < 0.02f;
    }
    EXPECT_EQ(troughs, 3);
    EXPECT_NEAR(peak, 0.65f, 0.01f);
}

// The ghost takes the piece's red but an alpha of 0.45, and is drawn at scale 1 although the piece
// rests at 0.4. Turning the ghost must leave the piece's corners where they are, so the copy needs
// its own vertex list, mesh and material.
TEST_F(PieceWorld, GhostIsATranslucentFullSizeCopyWithItsOwnLists) {
    Tangram& piece = makePiece({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2});
    piece.frozenScale = 0.4f;
    loop.frame();
    piece.SetColor({1, 0, 0, 1});
    eng::GameObject& g = loop.engine().createObject("ghost");
    Tangram* ghost = DataTransformTools::CraeteTangramShadow(piece.gameObject(), g);
    ASSERT_NE(ghost, nullptr);
    loop.frame();
    EXPECT_EQ(g.layer, PuzzleLayers::kSnapGhost);
    EXPECT_EQ(ghost->color, eng::Color(1, 0, 0, 0.45f));
    EXPECT_EQ(ghost->meshRenderer->material->color, eng::Color(1, 0, 0, 0.45f));
    EXPECT_FLOAT_EQ(ghost->scale, 1);
    EXPECT_FLOAT_EQ(g.transform().localScale.x, 1);
    EXPECT_NE(ghost->vertices, piece.vertices);
    ghost->RotateNoAnim(90);
    EXPECT_EQ((*piece.vertices)[1], Vec3(1, 0, 0));
    EXPECT_NE(ghost->meshFilter->mesh, piece.meshFilter->mesh);
    EXPECT_EQ(piece.meshRenderer->material->color, eng::Color(1, 0, 0, 1));
}

// numTriangles is compared with the length of the index list, so one triangle counts as 3. The uvs
// must match the three vertices. Both complaints are gathered into one message, so a wrong first
// list does not hide the second.
TEST_F(PieceWorld, ValidateMeshNamesEveryWrongList) {
    Tangram& t = makePiece({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2});
    t.numTriangles = 3;
    EXPECT_TRUE(t.ValidateMesh());
    t.uvs.resize(2);
    t.numTriangles = 1;
    eng::LogCapture log;
    EXPECT_FALSE(t.ValidateMesh());
    EXPECT_TRUE(
        log.contains("Not drawing mesh. Should be 1 triangles, but there are 3. Should be 3 uvs, "
                     "but there are 2. "));
}

// The corner (0, 2) is recorded as (0, -2). The indices 0, 2, 1 are already clockwise in the mesh
// and pass into the record unchanged.
TEST_F(PieceWorld, ShapeRecordFromAMeshNegatesY) {
    Tangram& t = makePiece({{0, 0}, {1, 0}, {0, 2}}, {0, 2, 1});
    ShapeDate d = DataTransformTools::MeshDataToShapeData(t);
    ASSERT_EQ(d.points.size(), 3u);
    EXPECT_EQ(d.points[2].GetGoord(), Vec2(0, -2));
    ASSERT_EQ(d.triangles.size(), 1u);
    EXPECT_EQ(d.triangles[0].vertexes, (std::array<int32_t, 3>{0, 2, 1}));
    ShapeDate record;
    record.index = "7";
    record.center = {3, 4};
    record.rotateAngle = 45;
    record.points = {ShapePoint(1.25, 2.5), ShapePoint(0, 1)};
    record.triangles = {Triangle{{0, 1, 0}}};
    // There and back through the editor form must give the same record. The coordinates used, such
    // as 1.25 and 2.5, are exact in single precision, so rounding cannot blur the comparison.
    ShapeDate back = DataTransformTools::DataTransform(DataTransformTools::DataTransform(record));
    back.index = record.index;  // the editor form does not carry it back
    EXPECT_EQ(back, record);
}

// Rotate turns the corner list but keeps the built mesh object, so the shape is not rebuilt for
// each turn. Before the turn (0, 0.2) lies inside the triangle; afterwards the long side runs
// along x = 0 and the point on that edge is no hit.
TEST_F(PieceWorld, SilhouetteShapeTurnsInSinglePrecisionWithoutRebuilding) {
    eng::GameObject& o = loop.engine().createObject("shape");
    o.addComponent<eng::MeshFilter>();
    o.addComponent<eng::MeshRenderer>();
    o.addComponent<eng::MeshCollider>();
    auto& s = o.addComponent<TangramShadow>();
    s.SetVertices(verts({{1, 0}, {0, 1}, {-1, 0}}));
    s.SetTriangles({0, 1, 2});
    loop.frame();
    auto built = s.meshFilter->mesh;
    s.Rotate(90);
    EXPECT_NEAR((*s.vertices)[0].y, -1, 1e-6);
    EXPECT_EQ(s.meshFilter->mesh, built);
    EXPECT_FALSE(s.IsClickTangram({0, 0.2f}, {0, 0}));
    s.Frozen();
    // Frozen shrinks the shape to half size over time; 0.6 s is enough for it to arrive.
    loop.seconds(0.6f);
    EXPECT_NEAR(o.transform().localScale.x, 0.5f, 1e-3);
}
