/*
 * Rasterises convex polygons by cutting each one against the grid cells it can reach. polygonMask
 * sizes the grid from the bounds of all polygons, clips each polygon to a row, then that strip to
 * single cells, and adds the area left in each cell as a share of the cell. Summing the raster
 * with Mask::area gives back the total area of disjoint polygons, up to rounding.
 */
#include "figurefit/Mask.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace figurefit {

namespace {

using Pts = std::vector<std::pair<double, double>>;

// Keeps the part of a convex polygon where axis (0: x, 1: y) compares to v as `keepBelow` says.
Pts clip(const Pts& in, int axis, double v, bool keepBelow) {
    // Walks the edges once, keeping corners on the wanted side and adding a point where an edge
    // crosses the line. Corners exactly on v are kept for either side, so a polygon that only
    // touches the line may leave a sliver of zero area.
    Pts out;
    auto coord = [&](const std::pair<double, double>& p) { return axis == 0 ? p.first : p.second; };
    auto keeps = [&](const std::pair<double, double>& p) {
        return keepBelow ? coord(p) <= v : coord(p) >= v;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const auto& a = in[i];
        const auto& b = in[(i + 1) % in.size()];
        if (keeps(a)) out.push_back(a);
        if (keeps(a) != keeps(b)) {
            // The divisor can't be zero: the two ends fall on different sides of v, so their
            // coordinates differ.
            const double t = (v - coord(a)) / (coord(b) - coord(a));
            out.push_back(
                {a.first + t * (b.first - a.first), a.second + t * (b.second - a.second)});
        }
    }
    return out;
}

double shoelace(const Pts& p) {
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        s += a.first * b.second - b.first * a.second;
    }
    // The sign depends on the winding, so dropping it lets corners run either way round.
    return std::abs(s) / 2;
}

}  // namespace

Mask polygonMask(const std::vector<levelgen::Polygon>& polygons, double pixel) {
    Mask m;
    m.pixel = pixel;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& poly : polygons)
        for (const auto& p : poly) {
            minX = std::min(minX, p.dx()), maxX = std::max(maxX, p.dx());
            minY = std::min(minY, p.dy()), maxY = std::max(maxY, p.dy());
        }
    if (polygons.empty()) return m;
    // The origin is snapped to a whole multiple of pixel. With minX = 0.3 and pixel = 1/16,
    // floor(4.8) - 2 = 2 puts it at 0.125.
    m.originX = (std::floor(minX / pixel) - 2) * pixel;
    m.originY = (std::floor(minY / pixel) - 2) * pixel;
    m.width = static_cast<int>(std::ceil((maxX - m.originX) / pixel)) + 2;
    m.height = static_cast<int>(std::ceil((maxY - m.originY) / pixel)) + 2;
    m.cover.assign(static_cast<size_t>(m.width) * static_cast<size_t>(m.height), 0.0f);
    for (const auto& poly : polygons) {
        Pts pts;
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const auto& p : poly) {
            pts.push_back({p.dx(), p.dy()});
            x0 = std::min(x0, p.dx()), x1 = std::max(x1, p.dx());
            y0 = std::min(y0, p.dy()), y1 = std::max(y1, p.dy());
        }
        const int i0 = static_cast<int>(std::floor((x0 - m.originX) / pixel));
        const int i1 = static_cast<int>(std::floor((x1 - m.originX) / pixel));
        const int j0 = static_cast<int>(std::floor((y0 - m.originY) / pixel));
        // A corner exactly on a cell boundary gives an index one past the last covered cell; the
        // margin keeps that index inside the raster.
        const int j1 = static_cast<int>(std::floor((y1 - m.originY) / pixel));
        for (int j = j0; j <= j1; ++j) {
            const double cy0 = m.originY + j * pixel;
            // The row strip is cut once and reused for each column, which saves two clips per
            // cell.
            const Pts band = clip(clip(pts, 1, cy0, false), 1, cy0 + pixel, true);
            if (band.size() < 3) continue;
            for (int i = i0; i <= i1; ++i) {
                const double cx0 = m.originX + i * pixel;
                const Pts cell = clip(clip(band, 0, cx0, false), 0, cx0 + pixel, true);
                if (cell.size() < 3) continue;
                float& c = m.cover[static_cast<size_t>(j) * static_cast<size_t>(m.width) +
                                   static_cast<size_t>(i)];
                // Shares add up where polygons meet: two halves of a cell make 1. The cap holds
                // rounding, or an overlap, to the promised range.
                c = std::min(1.0f, c + static_cast<float>(shoelace(cell) / (pixel * pixel)));
            }
        }
    }
    return m;
}

double Mask::area() const {
    double sum = 0;
    for (float c : cover) sum += c;
    return sum * pixel * pixel;
}

}  // namespace figurefit
