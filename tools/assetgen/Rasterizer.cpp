/*
 * Converts a path's contours into a mask of per-pixel coverage with a scanline sweep. Contours
 * become edges sorted by their top, and each sub-scanline keeps a list of the edges it crosses,
 * sorts the crossings by x and turns stretches of non-zero winding into spans. The spans of one
 * pixel row gather in two buffers, which are summed into the mask and cleared before the next row.
 */
#include "Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

struct Edge {
    float yTop, yBottom;  // yTop < yBottom
    float xAtTop, slope;  // x = xAtTop + (y - yTop) * slope
    int winding;
};

struct Crossing {
    float x;
    int winding;
};

}  // namespace

Mask Rasterizer::coverage(const Path& path, int width, int height) {
    Mask mask(width, height);
    std::vector<Edge> edges;
    float minY = 1e30f, maxY = -1e30f, minX = 1e30f, maxX = -1e30f;
    for (const auto& contour : path.contours()) {
        for (size_t i = 0, n = contour.size(); i < n; ++i) {
            Vec2 a = contour[i], b = contour[(i + 1) % n];
            minX = std::min({minX, a.x, b.x});
            maxX = std::max({maxX, a.x, b.x});
            // Horizontal edges never cross a sample line and would divide by zero in the slope.
            // They still count towards the x bounds above.
            if (a.y == b.y) continue;
            int winding = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                winding = -1;
            }
            edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), winding});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges.empty()) return mask;
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });

    int rowStart = std::clamp(static_cast<int>(std::floor(minY)), 0, height);
    int rowEnd = std::clamp(static_cast<int>(std::ceil(maxY)), 0, height);
    int colStart = std::clamp(static_cast<int>(std::floor(minX)), 0, width);
    int colEnd = std::clamp(static_cast<int>(std::ceil(maxX)) + 1, 0, width);
    // The box is half-open: x1 and y1 lie one past the last column and row written.
    mask.x0 = colStart;
    mask.x1 = colEnd;
    mask.y0 = rowStart;
    mask.y1 = rowEnd;

    const float weight = 1.0f / kSubScanlines;
    std::vector<float> partial(width + 2, 0.0f);  // fractional coverage at span ends
    std::vector<float> run(width + 2, 0.0f);      // difference array for whole pixels
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t nextEdge = 0;

    // Adds one span at a cost that does not depend on its length. For 1.25 to 3.5, partial[1]
    // gains 0.75 and partial[3] gains 0.5 of the weight, while run[2] goes up and run[3] down by
    // one weight, so pixel 2 is full: 2.25 pixels in all.
    auto addSpan = [&](float xa, float xb) {
        xa = std::clamp(xa, 0.0f, static_cast<float>(width));
        xb = std::clamp(xb, 0.0f, static_cast<float>(width));
        if (xb <= xa) return;
        int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            partial[ia] += (xb - xa) * weight;
            return;
        }
        partial[ia] += (static_cast<float>(ia + 1) - xa) * weight;
        run[ia + 1] += weight;
        run[ib] -= weight;
        partial[ib] += (xb - static_cast<float>(ib)) * weight;
    };

    for (int row = rowStart; row < rowEnd; ++row) {
        for (int s = 0; s < kSubScanlines; ++s) {
            // Samples the middle of each sub-scanline: row 3 is sampled from 3.03125 to 3.96875.
            float sy = static_cast<float>(row) + (static_cast<float>(s) + 0.5f) * weight;
            while (nextEdge < edges.size() && edges[nextEdge].yTop <= sy) {
                active.push_back(&edges[nextEdge++]);
            }
            // An edge covers its top but not its bottom, so a vertex shared by two stacked edges
            // and lying exactly on the sample line is counted once. The pointers in active rely on
            // edges staying unchanged after the sort.
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [sy](const Edge* e) { return e->yBottom <= sy; }),
                         active.end());
            crossings.clear();
            for (const Edge* e : active) {
                if (e->yTop <= sy)
                    crossings.push_back({e->xAtTop + (sy - e->yTop) * e->slope, e->winding});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                if (winding != 0) addSpan(crossings[i].x, crossings[i + 1].x);
            }
        }
        float acc = 0;
        for (int x = colStart; x < colEnd; ++x) {
            acc += run[x];
            // The running sum of run gives the full-width part; the cap absorbs rounding in the
            // sixteen added weights.
            mask.at(x, row) = std::min(1.0f, partial[x] + acc);
        }
        std::fill(partial.begin(), partial.end(), 0.0f);
        std::fill(run.begin(), run.end(), 0.0f);
    }
    return mask;
}

}  // namespace assetgen
