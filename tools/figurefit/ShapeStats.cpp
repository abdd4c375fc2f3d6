/*
 * Measures a silhouette's proportions, pieces, holes and stroke thickness from its coverage mask.
 * measureShape first turns the mask into inside and outside cells, and the later figures are all
 * taken from that grid. Flood fills over the inside cells give the parts, and fills over the
 * outside cells give the holes. A two-pass distance transform then tells how much of the shape
 * lies deep enough inside. Shares are relative to the count of inside cells, not to the raster.
 */
#include "figurefit/ShapeStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace figurefit {

namespace {

// Sizes of the 4-connected regions of cells equal to `value`; *touchesBorder per region.
std::vector<int> regions(const std::vector<char>& cells, int w, int h, char value,
                         std::vector<char>* touchesBorder) {
    std::vector<int> label(cells.size(), -1);
    std::vector<int> sizes;
    std::vector<size_t> stack;
    for (size_t start = 0; start < cells.size(); ++start) {
        if (cells[start] != value || label[start] >= 0) continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        // Appended in step with sizes, so both share an index. The caller must pass an empty
        // vector, which is why measureShape clears its own between calls.
        touchesBorder->push_back(0);
        stack.push_back(start);
        // Cells are labelled when pushed, not when popped; otherwise a cell reachable from two
        // neighbours could be stacked and counted twice.
        label[start] = id;
        while (!stack.empty()) {
            const size_t c = stack.back();
            stack.pop_back();
            ++sizes.back();
            const int x = static_cast<int>(c % static_cast<size_t>(w));
            const int y = static_cast<int>(c / static_cast<size_t>(w));
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) touchesBorder->back() = 1;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                const size_t n = static_cast<size_t>(ny[k]) * static_cast<size_t>(w) +
                                 static_cast<size_t>(nx[k]);
                if (cells[n] != value || label[n] >= 0) continue;
                label[n] = id;
                stack.push_back(n);
            }
        }
    }
    return sizes;
}

}  // namespace

ShapeStats measureShape(const Mask& mask, double thickness) {
    ShapeStats s;
    const int w = mask.width, h = mask.height;
    std::vector<char> cells(mask.cover.size());
    int area = 0;
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A cell counts as inside from half coverage on, so faint edge cells don't thicken the
            // shape.
            const bool in = mask.at(x, y) >= 0.5f;
            cells[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = in;
            if (!in) continue;
            ++area;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    // Nothing to measure: the defaults are returned, and the divisions by area and by the box
    // below are avoided.
    if (area == 0) return s;
    // Both use the tight box around the inside cells. 100 cells in a box 10 wide and 20 high give
    // fill 0.5 and aspect 2, so aspect above 1 means tall.
    s.fill = static_cast<double>(area) / ((maxX - minX + 1) * (maxY - minY + 1));
    s.aspect = static_cast<double>(maxY - minY + 1) / (maxX - minX + 1);

    std::vector<char> border;
    const std::vector<int> parts = regions(cells, w, h, 1, &border);
    int largest = 0;
    for (int size : parts) {
        largest = std::max(largest, size);
        // Specks are left out of the count: with 1000 inside cells a part needs more than 20. They
        // still weigh on mainShare, since area includes them.
        if (size > 0.02 * area) ++s.parts;
    }
    s.mainShare = static_cast<double>(largest) / area;
    border.clear();
    const std::vector<int> gaps = regions(cells, w, h, 0, &border);
    int holeCells = 0;
    for (size_t i = 0; i < gaps.size(); ++i) {
        // Background that reaches the raster's edge surrounds the shape; only enclosed regions are
        // holes. A shape that touches the edge could cut off a corner, but that region still
        // counts as outside.
        if (border[i]) continue;
        holeCells += gaps[i];
        // Tiny gaps add to holeShare but not to the number of holes.
        if (gaps[i] > 0.01 * area) ++s.holes;
    }
    s.holeShare = static_cast<double>(holeCells) / area;

    // Chamfer distance to the background (3-4 weights, in cells × 3).
    std::vector<int> dist(cells.size());
    // Larger than real distances, yet far enough below the int limit that adding a step can't
    // overflow.
    constexpr int kFar = 1 << 28;
    for (size_t i = 0; i < cells.size(); ++i) dist[i] = cells[i] ? kFar : 0;
    auto at = [&](int x, int y) -> int& {
        return dist[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    // The first pass carries distances from the left and from the row above, the second from the
    // right and from the row below. Both are needed: a long strip 5 cells wide reads 3, 6, 9, 12,
    // 15 across after the first and 3, 6, 9, 6, 3 after the second.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& d = at(x, y);
            if (x > 0) d = std::min(d, at(x - 1, y) + 3);
            if (y > 0) d = std::min(d, at(x, y - 1) + 3);
            if (x > 0 && y > 0) d = std::min(d, at(x - 1, y - 1) + 4);
            if (x + 1 < w && y > 0) d = std::min(d, at(x + 1, y - 1) + 4);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& d = at(x, y);
            if (x + 1 < w) d = std::min(d, at(x + 1, y) + 3);
            if (y + 1 < h) d = std::min(d, at(x, y + 1) + 3);
            if (x + 1 < w && y + 1 < h) d = std::min(d, at(x + 1, y + 1) + 4);
            if (x > 0 && y + 1 < h) d = std::min(d, at(x - 1, y + 1) + 4);
        }
    // Brings thickness to the same scale as dist: 0.25 units at pixel 1/16 is 4 cells, so 12. It
    // is compared with the depth from the background, not the stroke's full width: a long straight
    // stroke needs 7 cells across before its middle row reaches 12.
    const double limit = 3.0 * thickness / mask.pixel;
    int thick = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] && dist[i] >= limit) ++thick;
    s.thickShare = static_cast<double>(thick) / area;
    return s;
}

}  // namespace figurefit
