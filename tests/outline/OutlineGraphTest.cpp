// The outline graph: how it is built and linked, its lookups, and the edits the walkers make.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "outline/OutlineMaps.h"
#include "puzzle/OutlineRecords.h"
#include "storage/JsonTools.h"

using outline_test::GraphMap;
using outline_test::Linked;
using outline_test::LoopMap;

namespace {

using Ids = std::vector<int32_t>;

TEST(OutlineGraph, BuiltLoopsNumberVerticesByIndexAndRunHeadToTail) {
    for (int n : {3, 4, 12}) {
        SCOPED_TRACE(n);
        Map m = LoopMap(outline_test::RegularPolygon(n, 2));
        ASSERT_EQ(m.verts.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) EXPECT_EQ(m.verts[i].ID, i);
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(m.Segs[k].endVertID, m.Segs[(k + 1) % n].startVertID) << "segment " << k;
        EXPECT_TRUE(Linked(m));
        // A puzzle start works on a JSON copy; the copy must be the same graph.
        EXPECT_EQ(JsonTools::DeepClone(m), m);
    }
}

TEST(OutlineGraph, VertexSegmentListsKeepOrderAndDropFirstOccurrences) {
    Vert v = Vert::At({1.5f, -2});
    EXPECT_EQ(v.ID, 0);
    EXPECT_TRUE(v.startSegID.empty() && v.endSegID.empty());
    EXPECT_EQ(v.GetCoord(), (eng::Vec2{1.5f, -2}));
    v.SetStartSeg(4);
    v.SetEndSeg(9);
    v.SetStartSeg(9);
    v.SetEndSeg(9);
    EXPECT_EQ(v.GetSegs(), (Ids{4, 9, 9, 9}));  // starts first, then ends
    v.RemoveSeg(9);
    EXPECT_EQ(v.startSegID, (Ids{4}));
    EXPECT_EQ(v.endSegID, (Ids{9}));
    v.RemoveSeg(7);  // not listed: nothing
    EXPECT_EQ(v.GetSegs(), (Ids{4, 9}));
}

// Vertex 2 carries segment 3 in the ways the file format allows; removing segment 3 must
// unlink exactly one listing per list and leave every vertex in place.
TEST(OutlineGraph, RemoveSegUnlinksEveryVertexButKeepsThem) {
    struct Case {
        const char* name;
        std::function<void(Map&)> prepare;
        Ids start2, end2;  // vertex 2's lists after the removal
    };
    // Segment 3 runs from vertex 2 back to vertex 2 (a loop that touches itself).
    auto base = [] { return GraphMap(outline_test::Square(1), {{0, 1}, {1, 2}, {2, 3}, {2, 2}}); };
    const Case cases[] = {
        {"in both lists", [](Map&) {}, {2}, {1}},
        {"twice in the start list",
         [](Map& m) { m.verts[2].startSegID.push_back(3); },
         {2, 3},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map m = base();
        c.prepare(m);
        m.RemoveSeg(m.Segs[3]);
        EXPECT_EQ(m.GetSegByID(3), nullptr);
        EXPECT_EQ(m.verts.size(), 4u);
        EXPECT_EQ(m.verts[2].startSegID, c.start2);
        EXPECT_EQ(m.verts[2].endSegID, c.end2);
    }
}

TEST(OutlineGraph, RemovingEverySegmentLeavesBareVertices) {
    Map m = LoopMap(outline_test::Square(1));
    while (!m.Segs.empty()) {
        m.RemoveSeg(m.Segs.front());
        EXPECT_TRUE(Linked(m));
    }
    ASSERT_EQ(m.verts.size(), 4u);
    for (const Vert& v : m.verts) EXPECT_TRUE(v.GetSegs().empty()) << "vertex " << v.ID;
}

TEST(OutlineGraph, EditsWorkOnElementsNotOnEqualCopies) {
    Map m = LoopMap(outline_test::Square(1));
    const Map before = m;
    Segment segCopy = m.Segs[1];
    Vert vertCopy = m.verts[1];
    EXPECT_TRUE(m.HasSegment(m.Segs[1]));
    EXPECT_FALSE(m.HasSegment(segCopy));
    EXPECT_TRUE(m.HasPoint(m.verts[1]));
    EXPECT_FALSE(m.HasPoint(vertCopy));
    m.RemoveSeg(segCopy);
    m.RemoveVert(vertCopy);
    m.RemoveVertByID(99);
    EXPECT_EQ(m, before);
    m.RemoveVert(m.verts[1]);
    EXPECT_EQ(m.verts.size(), 3u);
    EXPECT_EQ(m.GetVertByID(1), nullptr);
}

TEST(OutlineGraph, LookupsByIdSurviveRemovals) {
    Map m = LoopMap(outline_test::RegularPolygon(9, 1));
    m.RemoveVertByID(2);
    const Vert* seven = m.GetVertByID(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven, &m.verts[6]);
    EXPECT_EQ(m.GetVertByID(2), nullptr);
    EXPECT_EQ(m.GetSegByID(8), &m.Segs[8]);
    EXPECT_EQ(m.GetSegByID(42), nullptr);
    // The first match wins where a damaged file repeats an ID.
    m.verts[0].ID = 7;
    EXPECT_EQ(m.GetVertByID(7), &m.verts[0]);
}

TEST(OutlineGraph, SegHasVertAcceptsEndsAndVerticesStandingOnThem) {
    struct Case {
        const char* name;
        eng::Vec2 vertex5;
        int32_t seg, vert;
        bool expected;
    };
    // Segment 0 runs from vertex 0 at (0, 0) to vertex 1 at (1, 0).
    const Case cases[] = {
        {"start", {5, 5}, 0, 0, true},
        {"end", {5, 5}, 0, 1, true},
        {"0.004 from the end", {1.004f, 0}, 0, 5, true},
        {"0.004 from the start", {0, 0.004f}, 0, 5, true},
        {"0.006 from both", {1.006f, 0}, 0, 5, false},
        {"no such segment", {1, 0}, 9, 5, false},
        {"vertex outside the list", {1, 0}, 0, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<eng::Vec2> coords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {3, 3}, c.vertex5};
        Map m = GraphMap(coords, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
        EXPECT_EQ(m.SegHasVert(c.seg, c.vert), c.expected);
    }
}

}  // namespace
