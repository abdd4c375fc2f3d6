/*
 * Finds the outline of a set of pieces by cancelling the edges they share. Piece edges are first
 * cut at foreign corners, so a shared stretch appears as two equal edges in opposite directions,
 * and both are marked inner. The edges left over are sorted by start point and chained into loops.
 * The number of loops and their winding then decide the status, while cornersOf thins a finished
 * loop to its real corners.
 */
#include "levelgen/UnionBoundary.h"

#include <algorithm>

#include "levelgen/ConvexTests.h"

namespace levelgen {

namespace {

struct Edge {
    LatticePoint from;
    LatticePoint to;
    bool inner = false;
};

// Splits every piece edge at the corners of other pieces lying inside it, so that edges
// shared by two pieces become equal pairs running in opposite directions.
std::vector<Edge> splitEdges(const std::vector<const Polygon*>& pieces) {
    std::vector<LatticePoint> corners;
    std::vector<Bounds> bounds;
    for (const Polygon* poly : pieces) {
        bounds.push_back(Bounds::of(*poly));
        for (const auto& v : *poly) corners.push_back(v);
    }
    std::sort(corners.begin(), corners.end());
    // unique only removes neighbours, hence the sort before it. A corner shared by several pieces
    // would otherwise cut an edge twice and leave a zero-length edge.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());

    std::vector<Edge> edges;
    std::vector<std::pair<Surd, LatticePoint>> cuts;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Polygon& poly = *pieces[k];
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            const LatticePoint p = poly[i];
            const LatticePoint q = poly[(i + 1) % n];
            // The box is a cheap filter in doubles before the exact test. The 1e-7 margin keeps
            // rounding from rejecting a corner that lies on a horizontal or vertical edge.
            const double minX = std::min(p.dx(), q.dx()) - 1e-7;
            const double maxX = std::max(p.dx(), q.dx()) + 1e-7;
            const double minY = std::min(p.dy(), q.dy()) - 1e-7;
            const double maxY = std::max(p.dy(), q.dy()) + 1e-7;
            cuts.clear();
            for (const auto& c : corners) {
                const double cx = c.dx(), cy = c.dy();
                if (cx < minX || cx > maxX || cy < minY || cy > maxY) continue;
                // The dot product with q - p grows from p towards q, so it serves as the position
                // along the edge. End points are not strictly inside and therefore never become
                // cuts.
                if (strictlyInsideSegment(c, p, q)) cuts.push_back({dot2(c - p, q - p), c});
            }
            std::sort(cuts.begin(), cuts.end(),
                      [](const auto& l, const auto& r) { return (l.first - r.first).sign() < 0; });
            // Cuts c1 and c2 turn p to q into p-c1, c1-c2 and c2-q. Without cuts the edge is kept
            // whole.
            LatticePoint prev = p;
            for (const auto& cut : cuts) {
                edges.push_back({prev, cut.second});
                prev = cut.second;
            }
            edges.push_back({prev, q});
        }
    }
    return edges;
}

}  // namespace

Boundary unionBoundary(const std::vector<const Polygon*>& pieces) {
    Boundary result;
    std::vector<Edge> edges = splitEdges(pieces);
    for (size_t i = 0; i < edges.size(); ++i) {
        if (edges[i].inner) continue;
        // An edge cancels against one partner at most, the first later one that runs exactly
        // backwards.
        for (size_t j = i + 1; j < edges.size(); ++j) {
            if (!edges[j].inner && edges[j].from == edges[i].to && edges[j].to == edges[i].from) {
                edges[i].inner = edges[j].inner = true;
                break;
            }
        }
    }
    std::vector<Edge> outer;
    for (const auto& e : edges)
        if (!e.inner) outer.push_back(e);
    // With no edges left, for example for an empty piece list, the result keeps its default status
    // Broken and an empty loop.
    if (outer.empty()) return result;
    std::sort(outer.begin(), outer.end(),
              [](const Edge& l, const Edge& r) { return l.from < r.from; });
    // Two outer edges leaving one point would make the next step of the walk ambiguous. The sort
    // has put such edges side by side, and past this check nextOf has at most one answer.
    for (size_t i = 1; i < outer.size(); ++i) {
        if (outer[i].from == outer[i - 1].from) {
            result.status = BoundaryStatus::Pinch;
            return result;
        }
    }
    auto nextOf = [&outer](const LatticePoint& p) -> int {
        auto it = std::lower_bound(outer.begin(), outer.end(), p,
                                   [](const Edge& e, const LatticePoint& v) { return e.from < v; });
        // lower_bound gives the first edge not before p, which may start at another point, so
        // equality is checked as well.
        if (it == outer.end() || !(it->from == p)) return -1;
        return static_cast<int>(it - outer.begin());
    };
    std::vector<char> used(outer.size(), 0);
    bool hole = false;
    for (size_t start = 0; start < outer.size(); ++start) {
        if (used[start]) continue;
        Polygon loop;
        int cur = static_cast<int>(start);
        while (!used[static_cast<size_t>(cur)]) {
            used[static_cast<size_t>(cur)] = 1;
            loop.push_back(outer[static_cast<size_t>(cur)].from);
            cur = nextOf(outer[static_cast<size_t>(cur)].to);
            if (cur < 0) return result;  // Broken
        }
        // The walk stopped at a used edge. Unless that is its own first edge, the chain ran into
        // another loop or into its own middle.
        if (cur != static_cast<int>(start)) return result;  // Broken
        ++result.loopCount;
        if (doubledSignedArea2(loop).sign() < 0) hole = true;
        // Only the first loop is kept. It begins at the smallest start point in sort order,
        // because the walk starts at outer[0].
        if (result.loopCount == 1) result.loop = std::move(loop);
    }
    // A hole takes precedence: an outer loop with an inner one also has a count of 2, but is
    // reported as Hole and not as Disconnected.
    if (hole) {
        result.status = BoundaryStatus::Hole;
    } else if (result.loopCount > 1) {
        result.status = BoundaryStatus::Disconnected;
    } else {
        result.status = BoundaryStatus::Ok;
    }
    return result;
}

Boundary unionBoundary(const std::vector<Polygon>& pieces) {
    std::vector<const Polygon*> ptrs;
    for (const auto& p : pieces) ptrs.push_back(&p);
    return unionBoundary(ptrs);
}

// Neighbours are taken from the full loop, not from the thinned output. Of (0,0), (1,0), (2,0),
// (2,2), (0,2) only (1,0) is dropped.
Polygon cornersOf(const Polygon& loop) {
    Polygon out;
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        const LatticePoint& prev = loop[(i + n - 1) % n];
        const LatticePoint& next = loop[(i + 1) % n];
        if (orient(prev, loop[i], next) != 0) out.push_back(loop[i]);
    }
    return out;
}

}  // namespace levelgen
