// Boundary lines of meshes (OutlineCreator, MeshVertexLineRenderer) and the one-visible-child
// behaviour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"
#include "outline/DashedBehaviour.h"
#include "outline/MeshVertexLineRenderer.h"
#include "outline/OutlineCreator.h"
#include "outline/OutlineLayers.h"

namespace {

using Points = std::vector<eng::Vec3>;

// Attaches the outline components to objects with small handmade meshes and checks the line
// renderers that show up as their children. Components do their work during loop.frame(), so a
// test first sets the mesh and the component's fields, then runs a frame, then reads the children.
// The chaining tests call the static edge functions directly and need no scene. The last test
// covers the behaviour that leaves a single child active.
struct MeshData {
    std::vector<eng::Vec3> vertices;
    std::vector<int> triangles;
};

// The two triangles share the diagonal 0-2, which leaves 0-1, 1-2, 2-3 and 3-0 as the boundary.
// The x offset places a second square apart from the first.
MeshData UnitSquare(float x = 0) {
    return {{{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}}, {0, 1, 2, 0, 2, 3}};
}

MeshData TwoSquares() {
    MeshData a = UnitSquare();
    MeshData b = UnitSquare(3);
    a.vertices.insert(a.vertices.end(), b.vertices.begin(), b.vertices.end());
    // The first square takes up vertices 0 to 3, so the second one's 0, 1, 2, 0, 2, 3 become 4, 5,
    // 6, 4, 6, 7.
    for (int i : b.triangles) a.triangles.push_back(i + 4);
    return a;
}

MeshData Triangle() { return {{{0, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {0, 1, 2}}; }

class MeshLinesTest : public ::testing::Test {
protected:
    // Gives the object its mesh before a test adds the component that reads it. The name \"Shape\"
    // matters too: the test of failed traces expects it in the log message.
    eng::GameObject& MeshObject(const MeshData& data, eng::Vec3 position = {}) {
        eng::GameObject& o = loop.engine().createObject("Shape");
        o.transform().localPosition = position;
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->vertices = data.vertices;
        mesh->triangles = data.triangles;
        o.addComponent<eng::MeshFilter>().mesh = mesh;
        return o;
    }
    // The line renderers directly under the object, in child order.
    std::vector<eng::LineRenderer*> Lines(eng::GameObject& o) {
        // Looks at direct children only and passes over those without a LineRenderer. The pointers
        // are borrowed from the scene, so they must not be used once the objects are destroyed.
        std::vector<eng::LineRenderer*> out;
        for (auto* child : o.transform().children())
            if (auto* lr = child->gameObject().getComponent<eng::LineRenderer>()) out.push_back(lr);
        return out;
    }
    eng::HeadlessLoop loop;
};

TEST_F(MeshLinesTest, OutlineCreatorTracesEachBoundaryLoopClosedAndBehindTheMesh) {
    struct Case {
        const char* name;
        MeshData mesh;
        std::vector<std::vector<int>> loops;  // vertex indices, closing index repeated
    };
    const Case cases[] = {
        {"unit square", UnitSquare(), {{0, 1, 2, 3, 0}}},
        {"triangle", Triangle(), {{0, 1, 2, 0}}},
        {"two squares", TwoSquares(), {{0, 1, 2, 3, 0}, {4, 5, 6, 7, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A position away from the origin makes the check fail if the line points are given in
        // world coordinates.
        eng::GameObject& o = MeshObject(c.mesh, {5, -2, 1});
        auto& creator = o.addComponent<OutlineCreator>();
        // Set after the component is added but before the frame, so the lines have to be built
        // from the values present at that frame.
        creator.lineWidth = 0.25f;
        creator.material = eng::makeMaterial(eng::Color::black(), "Frame");
        loop.frame();
        auto lines = Lines(o);
        // Must stop on a mismatch, as the loop below uses the line's number to index the expected
        // loops.
        ASSERT_EQ(lines.size(), c.loops.size());
        for (size_t l = 0; l < lines.size(); ++l) {
            Points expected;
            // The offset of -0.1 in z is part of the points themselves. MeshVertexLineRenderer
            // leaves the points alone and moves the child object instead, so the two components
            // need different expectations.
            for (int i : c.loops[l])
                expected.push_back(c.mesh.vertices[i] + eng::Vec3{0, 0, -0.1f});
            EXPECT_EQ(lines[l]->positions, expected) << "loop " << l;
            EXPECT_EQ(lines[l]->gameObject().name, "Line");
            EXPECT_FLOAT_EQ(lines[l]->startWidth, 0.25f);
            EXPECT_EQ(lines[l]->material, creator.material);
            // The mesh's own coordinates: the lines must follow the object.
            EXPECT_FALSE(lines[l]->useWorldSpace);
        }
        // The object is destroyed and a frame run, so that the next case starts without it.
        loop.engine().destroy(o);
        loop.frame();
    }
}

TEST_F(MeshLinesTest, OutlineCreatorLogsMeshesWhoseBoundaryItCannotTrace) {
    struct Case {
        const char* name;
        MeshData mesh;
    };
    // In the fan, edges 1-2, 2-3, 3-4 and 4-1 form the boundary, and vertex 0 is on none of them.
    // With mixed winding both triangles run 2 to 0, where neighbours wound alike would run their
    // common edge in opposite directions; a walk 0, 1, 2 then finds no boundary edge leading on
    // from 2.
    const Case cases[] = {
        // Vertex 0 is the centre of a fan, inside the figure.
        {"vertex 0 inside",
         {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
          {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}}},
        // The second triangle is wound the other way, so the boundary never closes.
        {"mixed winding", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 3, 2}}},
        {"index outside the vertices", {{{0, 0, 0}, {1, 0, 0}}, {0, 1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case and before the frame, so a message from an earlier case can't
        // satisfy the check.
        eng::LogCapture log;
        eng::GameObject& o = MeshObject(c.mesh);
        o.addComponent<OutlineCreator>();
        loop.frame();
        EXPECT_TRUE(log.contains("OutlineCreator: the mesh boundary of Shape"));
        // A failed trace may leave a partial line. The largest mesh here has five vertices, so six
        // or more points would mean that the walk went over some of them again.
        for (auto* lr : Lines(o)) EXPECT_LT(lr->positions.size(), 6u);
    }
}

TEST_F(MeshLinesTest, OutlineCreatorWithoutMeshDoesNothing) {
    eng::GameObject& o = loop.engine().createObject("Empty");
    o.addComponent<OutlineCreator>();
    eng::GameObject& p = loop.engine().createObject("NullMesh");
    // This object has a mesh filter with no mesh assigned, while the first one has no filter at
    // all. Neither may gain a child.
    p.addComponent<eng::MeshFilter>();
    p.addComponent<OutlineCreator>();
    loop.frame();
    EXPECT_EQ(o.transform().childCount(), 0);
    EXPECT_EQ(p.transform().childCount(), 0);
}

TEST_F(MeshLinesTest, MeshVertexLinesDrawEveryCurveAsANumberedLoopBehindTheMesh) {
    struct Case {
        const char* name;
        MeshData mesh;
        std::vector<std::vector<int>> curves;
    };
    const Case cases[] = {
        {"unit square", UnitSquare(), {{0, 1, 2, 3}}},
        {"triangle", Triangle(), {{0, 1, 2}}},
        {"two squares", TwoSquares(), {{0, 1, 2, 3}, {4, 5, 6, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& o = MeshObject(c.mesh);
        auto& r = o.addComponent<MeshVertexLineRenderer>();
        r.material = eng::makeMaterial(eng::Color::white(), "Dash");
        r.with = 0.3f;
        r.numCornerVertices = 2;
        loop.frame();
        auto lines = Lines(o);
        ASSERT_EQ(lines.size(), c.curves.size());
        for (size_t l = 0; l < lines.size(); ++l) {
            SCOPED_TRACE(l);
            Points expected;
            // The first vertex isn't repeated at the end, unlike with OutlineCreator: here the
            // renderer's loop flag closes the curve.
            for (int i : c.curves[l]) expected.push_back(c.mesh.vertices[i]);
            eng::LineRenderer& lr = *lines[l];
            EXPECT_EQ(lr.positions, expected);
            EXPECT_EQ(lr.gameObject().name, "MeshVertexLine_" + std::to_string(l));
            EXPECT_TRUE(lr.loop);
            EXPECT_FALSE(lr.useWorldSpace);
            EXPECT_FLOAT_EQ(lr.startWidth, 0.3f);
            EXPECT_EQ(lr.numCornerVertices, 2);
            EXPECT_EQ(lr.material, r.material);
            EXPECT_EQ(lr.gameObject().layer, OutlineLayers::kMeshLineLayer);
            EXPECT_EQ(lr.sortingLayer, OutlineLayers::kFrameSortingLayer);
            // The whole child is shifted by 0.1 in z, which is why the points above equal the mesh
            // vertices exactly.
            EXPECT_EQ(lr.transform().localPosition, (eng::Vec3{0, 0, 0.1f}));
        }
        EXPECT_EQ(r.Lines().size(), c.curves.size());
        loop.engine().destroy(o);
        loop.frame();
    }
}

TEST_F(MeshLinesTest, AddingLinesAgainReplacesTheEarlierOnes) {
    eng::GameObject& o = MeshObject(TwoSquares());
    auto& r = o.addComponent<MeshVertexLineRenderer>();
    // The component makes its first set of lines in this frame, so the AddLine call below is the
    // second round.
    loop.frame();
    // A child the component didn't make, there to show that replacing and deleting lines leaves
    // other children alone.
    eng::GameObject& other = loop.engine().createObject("Unrelated", &o.transform());
    r.AddLine();
    loop.frame();
    auto lines = Lines(o);
    // Two lines and not four: the earlier pair has been removed, and numbering starts from 0
    // again.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->gameObject().name, "MeshVertexLine_0");
    EXPECT_EQ(lines[1]->gameObject().name, "MeshVertexLine_1");
    EXPECT_EQ(r.Lines().size(), 2u);
    EXPECT_FALSE(other.isDestroyed());
    r.DeleteLine();
    loop.frame();
    EXPECT_TRUE(Lines(o).empty());
    // The one child left is the unrelated object.
    EXPECT_EQ(o.transform().childCount(), 1);
}

TEST_F(MeshLinesTest, MeshWithoutBoundaryOnlyLogs) {
    eng::LogCapture log;
    // Has vertices but an empty triangle list, so there are no edges to build a curve from.
    eng::GameObject& o = MeshObject({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}});
    o.addComponent<MeshVertexLineRenderer>();
    loop.frame();
    EXPECT_TRUE(log.contains("Calculate wrong, there is not any valid line"));
    EXPECT_EQ(o.transform().childCount(), 0);
}

TEST(MeshVertexLineChaining, ChainsOpenAndClosedCurvesInEdgeOrder) {
    const Points v = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    struct Case {
        const char* name;
        std::vector<MeshVertexLineRenderer::Edge> edges;
        std::vector<Points> curves;
        const char* logged;
    };
    // An edge may be followed against its stored direction: in the open chain, {2, 1} leads from 1
    // to 2. A closed curve lists its start once, so 0-1, 1-2, 2-0 gives three points. With two
    // curves, {1, 2} is joined to the first one although {4, 5} stands before it, and the curves
    // come out in the order of their first edges.
    const Case cases[] = {
        {"open chain",
         {{0, 1}, {2, 1}, {2, 3}},
         {{v[0], v[1], v[2], v[3]}},
         "Complete curve, but not closed"},
        {"closed with a reversed edge",
         {{0, 1}, {2, 1}, {0, 2}},
         {{v[0], v[1], v[2]}},
         "Complete Closed curve"},
        {"two curves",
         {{0, 1}, {4, 5}, {1, 2}},
         {{v[0], v[1], v[2]}, {v[4], v[5]}},
         "Complete curve, but not closed"},
        {"index outside the vertices", {{0, 9}}, {}, "is outside the mesh's 6 vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        // Curves hold positions and not indices, hence the vertex list passed along with the
        // edges.
        EXPECT_EQ(MeshVertexLineRenderer::SpliteLines(c.edges, v), c.curves);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

// An edge used by two triangles is inside the figure, so both of its uses are dropped. The
// remaining edges keep the order and direction in which the triangles list them.
TEST(MeshVertexLineChaining, SharedEdgesAreDroppedEitherWay) {
    using Edges = std::vector<MeshVertexLineRenderer::Edge>;
    // Two triangles sharing the edge 0-2, once wound alike and once against each other.
    EXPECT_EQ(MeshVertexLineRenderer::TrianglesEdgeAnalysis({0, 1, 2, 0, 2, 3}),
              (Edges{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
    // Here both triangles contain the edge as 2 to 0, so a comparison that only looked for the
    // reversed pair would keep it.
    EXPECT_EQ(MeshVertexLineRenderer::TrianglesEdgeAnalysis({0, 1, 2, 2, 0, 3}),
              (Edges{{0, 1}, {1, 2}, {0, 3}, {3, 2}}));
}

TEST_F(MeshLinesTest, DashedBehaviourLeavesExactlyOneChildActive) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each run repeatable, and several seeds vary the random choice; the
        // number of active children has to be one whichever is picked.
        eng::Random::seed(seed);
        eng::GameObject& parent = loop.engine().createObject("Dashes");
        // The children exist before the component is added, so they are there to choose from when
        // the frame runs.
        for (int i = 0; i < 3; ++i) loop.engine().createObject("d", &parent.transform());
        parent.addComponent<DashedBehaviour>();
        loop.frame();
        int active = 0;
        for (auto* c : parent.transform().children()) active += c->gameObject().activeSelf();
        EXPECT_EQ(active, 1);
        loop.engine().destroy(parent);
        loop.frame();
    }
}

}  // namespace
