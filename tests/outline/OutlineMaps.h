#pragma once
// Hand-built outline graphs for the outline tests, made with the graph's own edit operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/OutlineRecords.h"

namespace outline_test {

// Vertices numbered by index, segment k from edges[k].first to edges[k].second with ID k.
inline Map GraphMap(const std::vector<eng::Vec2>& coords,
                    const std::vector<std::pair<int, int>>& edges) {
    Map m;
    for (size_t i = 0; i < coords.size(); ++i) {
        m.verts.push_back(Vert::At(coords[i]));
        m.verts.back().ID = static_cast<int32_t>(i);
    }
    for (size_t k = 0; k < edges.size(); ++k) {
        Segment s;
        s.ID = static_cast<int32_t>(k);
        s.SetStartVert(m.verts[edges[k].first]);
        s.SetEndVert(m.verts[edges[k].second]);
        m.Segs.push_back(s);
    }
    return m;
}

// One closed loop through the points in order, its segments head to tail.
inline Map LoopMap(const std::vector<eng::Vec2>& coords) {
    std::vector<std::pair<int, int>> edges;
    int n = static_cast<int>(coords.size());
    for (int i = 0; i < n; ++i) edges.push_back({i, (i + 1) % n});
    return GraphMap(coords, edges);
}

inline std::vector<eng::Vec2> Square(float side) {
    return {{0, 0}, {side, 0}, {side, side}, {0, side}};
}

inline std::vector<eng::Vec2> RegularPolygon(int n, float radius) {
    std::vector<eng::Vec2> out;
    for (int i = 0; i < n; ++i) {
        float a = 2 * eng::kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// Every segment is listed by both its ends, every listing names an existing segment that
// really ends there, and segment IDs are unique.
inline ::testing::AssertionResult Linked(const Map& m) {
    for (const Segment& s : m.Segs) {
        if (std::count_if(m.Segs.begin(), m.Segs.end(),
                          [&](const Segment& o) { return o.ID == s.ID; }) != 1)
            return ::testing::AssertionFailure() << "segment ID " << s.ID << " repeats";
        const Vert* a = m.GetVertByID(s.startVertID);
        const Vert* b = m.GetVertByID(s.endVertID);
        if (!a || !b) return ::testing::AssertionFailure() << "segment " << s.ID << " lost an end";
        if (std::count(a->startSegID.begin(), a->startSegID.end(), s.ID) != 1 ||
            std::count(b->endSegID.begin(), b->endSegID.end(), s.ID) != 1)
            return ::testing::AssertionFailure() << "segment " << s.ID << " not listed by its ends";
    }
    for (const Vert& v : m.verts) {
        for (int32_t id : v.startSegID) {
            const Segment* s = m.GetSegByID(id);
            if (!s || s->startVertID != v.ID)
                return ::testing::AssertionFailure()
                       << "vertex " << v.ID << " lists segment " << id << " it does not start";
        }
        for (int32_t id : v.endSegID) {
            const Segment* s = m.GetSegByID(id);
            if (!s || s->endVertID != v.ID)
                return ::testing::AssertionFailure()
                       << "vertex " << v.ID << " lists segment " << id << " it does not end";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace outline_test
